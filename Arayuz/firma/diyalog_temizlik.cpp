/*
 * Shows the layers of one company's data as tick boxes, deletes the chosen ones and keeps the
 * result for the caller. The counts are taken once, when the dialog is built; each toggle then
 * sends them and the user's ticks through secim_durumu, and _secim_degisti writes the answer back
 * to the widgets. The boxes themselves hold the selection: a box that is ticked but disabled
 * belongs to a forced layer and not to the user. temizle works on the completed scope, asks once
 * more, and accepts the dialog only after the reset has returned.
 */
#include "Arayuz/firma/diyalog_temizlik.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/saran_etiket.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/silinenler.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::diyalog_temizlik {

namespace {

namespace b = arayuz::bicim;
namespace sf = cekirdek::sifirla;

const QString AYRAC = QStringLiteral("  —  ");

QLabel* etiket(const QString& metin, QWidget* ust, const char* stil = nullptr) { return SaranEtiket::duz(metin, ust, stil); }

// Looked up at each call and turned to the platform's separators, because the path is only shown
// to the user here.
QString silinen_dizini() { return QDir::toNativeSeparators(cekirdek::temizlik::SILINEN_DIZINI()); }

} // namespace

// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header gives this one external linkage. The note at the top of the dialog and the final
// question both quote it.
const QString KORUNANLAR = QStringLiteral(
    "Banka hesapları ve kural dosyaları · POS, Z ve fatura tanımları · hesap planı · Velon eşlemesi · defter türü");

// Works on its arguments and the layer tables alone and touches no widget, so the same counts and
// ticks give the same boxes. The boxes come out in the order of the counts.
SecimDurumu secim_durumu(const Sayimlar& sayimlar, const QStringList& secim, const QString& silinen) {
    SecimDurumu S;
    S.kapsam = sf::kapsam_tamamla(secim);
    // The user's layers in key order: a forced layer's tooltip names those that force it.
    QStringList kullanici = sf::kapsam_tamamla(secim);
    kullanici.erase(std::remove_if(kullanici.begin(), kullanici.end(), [&](const QString& k) { return !secim.contains(k); }),
                    kullanici.end());
    std::sort(kullanici.begin(), kullanici.end());
    for (const auto& [anahtar, sayim] : sayimlar) {
        const sf::Katman katman = sf::KATMAN_SOZLUGU().value(anahtar);
        KutuDurumu k;
        k.anahtar = anahtar;
        const QString temel = katman.ad + AYRAC + sayim.metin();
        // In the scope but not ticked by the user means forced. If A forces B and only A is
        // ticked, the scope is A and B, so B is ticked and locked here. Once A is unticked, B
        // falls to the other branch and is free again.
        if (S.kapsam.contains(anahtar) && !secim.contains(anahtar)) {
            QStringList zorlayan;
            for (const QString& u : std::as_const(kullanici))
                if (u != anahtar && sf::kapsam_tamamla({u}).contains(anahtar)) zorlayan << sf::KATMAN_SOZLUGU().value(u).ad;
            k.zorunlu = true;
            k.isaretli = true;
            k.etkin = false;
            k.metin = temel + QStringLiteral("   (zorunlu)");
            k.ipucu = QStringLiteral("%1 seçiliyken bu katman da silinmek zorunda: %2")
                          .arg(zorlayan.join(QStringLiteral(", ")), sayim.ayrinti);
        } else {
            // A layer with nothing in it cannot be chosen. Its box is also drawn unticked, even if
            // its key is in the given selection.
            k.etkin = !sayim.bos();
            k.isaretli = k.etkin && secim.contains(anahtar);
            k.metin = temel;
            k.ipucu = sayim.ayrinti;
        }
        S.kutular << k;
    }
    // Totals run over the whole scope, forced layers included, so the status line announces what
    // the chosen layers drag along as well.
    for (const auto& [anahtar, sayim] : sayimlar) {
        if (!S.kapsam.contains(anahtar)) continue;
        S.dosya += sayim.dosya;
        S.kayit += sayim.kayit;
    }
    S.durum = S.kapsam.isEmpty()
                  ? QStringLiteral("Silinecek katmanları işaretleyin.")
                  : QStringLiteral("%1 dosya ve %2 kayıt silinecek. Önce güvenlik kopyası alınır: %3")
                        .arg(QString::number(S.dosya), QString::number(S.kayit), silinen);
    // A scope whose layers add up to zero files and zero records leaves nothing to delete, so the
    // button stays off.
    S.temizlenebilir = !S.kapsam.isEmpty() && (S.dosya != 0 || S.kayit != 0);
    return S;
}

// The counts are settled before any widget exists, so an error from the dry run leaves the
// constructor with no dialog built. Counts passed in skip the dry run.
TemizlikDiyalogu::TemizlikDiyalogu(const QString& firma, QWidget* ust, const std::optional<Sayimlar>& verilen)
    : QDialog(ust), firma_adi(firma), sayimlar(verilen ? *verilen : sf::sayim(firma)) {
    setWindowTitle(QStringLiteral("Firma Verisini Temizle — %1").arg(firma_adi));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 14);
    d->setSpacing(8);
    // The layers scroll in a body of their own on a short screen; the buttons stay below it.
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("temizlikGovdesi"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* govde = new QWidget(kaydirma);
    auto* g = new QVBoxLayout(govde);
    g->setContentsMargins(0, 0, 4, 0);
    g->setSpacing(8);
    // The width floor of the layers' texts.
    g->addStrut(620 - 40);

    baslik = etiket(QStringLiteral("Ne silinsin?"), govde, "baslik");
    g->addWidget(baslik);
    not_etiketi = etiket(QStringLiteral("TANIMLAR KORUNUR — %1. Bu pencere yalnız YÜKLENEN ve ÜRETİLEN veriyi siler; "
                                        "silmeden önce güvenlik kopyası alınır.")
                             .arg(KORUNANLAR),
                         govde, "altbaslik");
    g->addWidget(not_etiketi);

    // The boxes are created without text, tick or enabled state; the _secim_degisti call at the
    // end of the constructor fills them in. They are stored by layer key, which is how the counts
    // find them later.
    for (const sf::Katman& k : sf::KATMANLAR()) {
        auto* kutu = new QCheckBox(govde);
        kutular.insert(k.anahtar, kutu);
        g->addWidget(kutu);
        QLabel* aciklama = etiket(k.aciklama, govde, "altbaslik");
        aciklama->setContentsMargins(24, 0, 0, 0);
        g->addWidget(aciklama);
        if (!k.uyari.isEmpty()) {
            QLabel* uyari = etiket(k.uyari, govde);
            uyari->setContentsMargins(24, 0, 0, 0);
            uyari->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(b::RENK_UYARI)));
            g->addWidget(uyari);
        }
        auto* cizgi = new QFrame(govde);
        cizgi->setFrameShape(QFrame::NoFrame);
        cizgi->setFixedHeight(1);
        cizgi->setStyleSheet(QStringLiteral("background: #d0d7de;"));
        g->addWidget(cizgi);
        // toggled fires for changes made in code as well as for clicks, which is why the methods
        // that set boxes block its signals first.
        connect(kutu, &QCheckBox::toggled, this, &TemizlikDiyalogu::_secim_degisti);
    }

    durum = etiket({}, govde);
    g->addWidget(durum);
    g->addStretch(1);
    kaydirma->setWidget(govde);
    d->addWidget(kaydirma, 1);

    auto* alt = new QHBoxLayout;
    dugme_hepsi = new QPushButton(QStringLiteral("Hepsini Seç"), this);
    dugme_hepsi->setToolTip(QStringLiteral("Tanımlar dışında her şeyi işaretler — 'sıfırdan başla'. İstemediğiniz katmanın "
                                           "tikini kaldırabilirsiniz."));
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_temizle = new QPushButton(QStringLiteral("Temizle"), this);
    dugme_temizle->setObjectName(QStringLiteral("tehlikeli"));
    dugme_temizle->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise and would take over Enter
    // when focused. With it off here and on the select-all button, Vazgeç remains the default.
    dugme_temizle->setAutoDefault(false);
    dugme_hepsi->setAutoDefault(false);
    dugme_vazgec->setDefault(true);
    alt->addWidget(dugme_hepsi);
    alt->addStretch(1);
    alt->addWidget(dugme_vazgec);
    alt->addWidget(dugme_temizle);
    d->addLayout(alt);

    // As tall as the layers need, at most 90 % of the screen's free area.
    const int govde_boyu = g->hasHeightForWidth() ? g->heightForWidth(620 - 36) : govde->sizeHint().height();
    // Besides the body and the button row this adds the gap between them (8), the top and bottom
    // margins (16 and 14) and 4 to spare, 42 pixels in all.
    const int boy = govde_boyu + alt->sizeHint().height() + d->spacing() + 16 + 14 + 4;
    b::ekrana_yerlestir(this, QSize(640, boy), 0.9, 0.9);

    connect(dugme_hepsi, &QPushButton::clicked, this, &TemizlikDiyalogu::_hepsini_sec);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_temizle, &QPushButton::clicked, this, [this] { temizle(); });
    // Must come last: it writes to the boxes, the status label and the delete button, which all
    // have to exist by now.
    _secim_degisti();
}

// An unknown key gets a static empty count, so the returned reference stays valid after the call.
const sf::Sayim& TemizlikDiyalogu::sayim_(const QString& anahtar) const {
    static const sf::Sayim bos;
    for (const auto& [k, s] : sayimlar)
        if (k == anahtar) return s;
    return bos;
}

// The enabled test is what keeps forced layers out. If they counted as chosen, a forced layer
// would stay ticked after the user unticked the one that forced it.
QStringList TemizlikDiyalogu::secim() const {
    QStringList l;
    for (const sf::Katman& k : sf::KATMANLAR())
        if (const QCheckBox* c = kutular.value(k.anahtar); c && c->isChecked() && c->isEnabled()) l << k.anahtar;
    return l;
}

QStringList TemizlikDiyalogu::kapsam() const { return sf::kapsam_tamamla(secim()); }

void TemizlikDiyalogu::_secim_degisti() {
    // The new state is worked out in full before the first box is changed, so no box is judged by
    // a half-updated selection.
    const SecimDurumu S = secim_durumu(sayimlar, secim(), silinen_dizini());
    for (const KutuDurumu& k : S.kutular) {
        QCheckBox* c = kutular.value(k.anahtar);
        if (!c) continue;
        // Without the blocker, setChecked would emit toggled and call this method again in the
        // middle of the loop.
        const QSignalBlocker dur(c);
        c->setChecked(k.isaretli);
        c->setEnabled(k.etkin);
        c->setText(k.metin);
        c->setToolTip(k.ipucu);
    }
    durum->setText(S.durum);
    dugme_temizle->setEnabled(S.temizlenebilir);
}

// Ticks every layer that has content and refreshes once at the end.
void TemizlikDiyalogu::_hepsini_sec() {
    for (const auto& [anahtar, sayim] : sayimlar) {
        QCheckBox* c = kutular.value(anahtar);
        if (!c || sayim.bos()) continue;
        const QSignalBlocker dur(c);
        // A box locked as forced must be enabled here, since secim ignores disabled boxes. It then
        // counts as the user's own tick and can be unticked again, though it locks once more if
        // another chosen layer still forces it.
        c->setEnabled(true);
        c->setChecked(true);
    }
    _secim_degisti();
}

// Returns false when nothing is chosen, the user declines or the reset throws; in these cases the
// dialog stays open with its ticks unchanged.
bool TemizlikDiyalogu::temizle() {
    const QStringList K = kapsam();  // already in layer order
    if (K.isEmpty()) return false;
    QStringList satirlar;
    for (const QString& k : K)
        satirlar << QStringLiteral("• %1 (%2)").arg(sf::KATMAN_SOZLUGU().value(k).ad, sayim_(k).metin());
    satirlar << QString()
             << QStringLiteral("Tanımlar (%1) yerinde kalır. Silmeden önce güvenlik kopyası %2 klasörüne alınır; bu "
                               "işlem geri alınamaz.")
                    .arg(KORUNANLAR, silinen_dizini());
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Firma verisini temizle"),
                     QStringLiteral("%1 — seçilen katmanlar kalıcı olarak silinsin mi?").arg(firma_adi),
                     QMessageBox::NoButton, this);
    // The company's name is part of the question, so it is shown literally even if it contains
    // characters that look like markup.
    kutu.setTextFormat(Qt::PlainText);
    kutu.setInformativeText(satirlar.join(u'\n'));
    QPushButton* sil = kutu.addButton(QStringLiteral("Kalıcı Olarak Sil"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Enter and Escape both lead to Vazgeç, so deleting takes a deliberate press of the other
    // button.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // With custom buttons the box's return code has no fixed meaning, so the answer is read by
    // comparing the clicked button itself.
    if (kutu.clickedButton() != sil) return false;
    try {
        // The guard lives only inside the try block, so it is already gone when the error message
        // below opens.
        b::bekleme_imleci imlec;
        sonuc = sf::temizle(firma_adi, K);
    } catch (...) {
        sonuc.reset();
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Temizlik yapılamadı"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return false;
    }
    accept();
    return true;
}

// A hook, when set, answers without a dialog being built. Otherwise the result is handed on only
// after acceptance; a cancelled dialog yields false and no result.
diyaloglar::TemizlikSonucu temizlik_ac(const QString& firma, QWidget* ust) {
    namespace dy = diyaloglar;
    if (dy::kancalar().temizlik) return dy::kancalar().temizlik(firma, ust);
    TemizlikDiyalogu d(firma, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, kabul ? d.sonuc : std::nullopt};
}

} // namespace arayuz::diyalog_temizlik
