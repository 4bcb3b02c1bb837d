// The settings dialog's "Yapay Zekâ" section: the API key (checked with a free request, kept
// only in the credential vault), what the AI features send out, the monthly spending cap and
// the content-free send log.
#include "Altyapi/para.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz {

namespace {

namespace yz = cekirdek::yapay_zeka;
namespace maliyet = cekirdek::maliyet;
namespace yz_kayit = cekirdek::yz_kayit;

constexpr char RENK_ASILDI[] = "#b00020";
constexpr char RENK_HARCAMA[] = "#5f6368";
// Upper bound on the rows the table asks the log for. The monthly summary comes from a separate
// call, so it can count more sends than the table shows.
constexpr int KAYIT_SINIRI = 100;
constexpr int TABLO_YUKSEKLIGI = 170;

// Help text behind the question balloon beside the key field. It describes behaviour that lives
// elsewhere (where the key is stored, how a suggested code is filtered), so a change there has to
// be carried into these sentences too.
const QString ANAHTAR_YARDIMI = QStringLiteral(
    "Anahtar Windows Kimlik Bilgisi Yöneticisi'nde saklanır, hiçbir dosyaya yazılmaz.\n\n"
    "Anahtar kayıtlıyken 'Öğren' ekranı hiçbir kurala uymayan hareket grupları için Claude'dan hesap önerisi "
    "ister.\n\n"
    "Yapay zekâ yalnız önerir, fişe kendiliğinden hiçbir şey yazmaz: önerilen kod hesap planından ve Tek Düzen "
    "Hesap Planı (TDHP) süzgecinden geçer, işaretsiz gelir; fiş dosyası her zaman denetlenir.");
// Shown permanently in the dialog, not in a balloon, because it tells the user which data leaves
// the computer. Whoever widens what a feature sends must update this text in the same change.
const QString VERI_NOTU = QStringLiteral(
    "Bu özellikler kullanıldığında firma adı, hesap planındaki hesap adları (müşteri unvanları dahil), örnek ekstre "
    "açıklamaları ve sohbete eklenen raporlar ya da görseller Anthropic'in ABD'deki sunucularına gider. Toplu "
    "koşudan sonraki öneri karşı tarafın unvanını ve firmanın önceki kararlarının kısa bir özetini de gönderir. "
    "Tutarlar ve IBAN'lar asla gönderilmez; anahtar yokken bilgisayardan hiçbir veri çıkmaz. Mükellef verisi "
    "işlendiği için bu aktarımın büronun KVKK aydınlatma metnine eklenmesi önerilir.");
// The note under the cap while spending is below it. Once the cap is exceeded, _maliyet_doldur
// puts the text supplied by the cost service in its place.
const QString TAVAN_NOTU = QStringLiteral(
    "0 = sınırsız. Sınır YALNIZ sohbeti ve 'Yapay Zekâ İncelemesi' düğmesini durdurur; toplu koşu yalnız bekleyenler "
    "için öneri getirir (Genel › kutu ile kapatılabilir); fiş üretimi, denetim ve mutabakat yapay zekâ kullanmaz.");
// The number of kept sends and the folder are written out as plain words here; nothing ties them
// to the log's real settings. The 3.000 is also unrelated to KAYIT_SINIRI, which limits only this
// table.
const QString KAYIT_YARDIMI = QStringLiteral(
    "Kayıt, yapay zekâya yapılan her gönderimin künyesini tutar: zaman, işlev, hangi firmanın verisi, kaç kalem ve "
    "yaklaşık maliyet.\n\n"
    "Gönderilen içerik (ekstre açıklamaları, müşteri unvanları, fotoğraflar) kayda asla yazılmaz. Kayıt yalnız bu "
    "bilgisayarda (%APPDATA%\\Kalemto içinde) durur ve son 3.000 gönderimi tutar.");

// Builds a cell that can be selected, and so copied, but not edited: the flags are set without
// ItemIsEditable. The caller must hand the result to a table, which then owns and deletes it.
QTableWidgetItem* hucre(const QString& metin) {
    auto* h = new QTableWidgetItem(metin);
    h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return h;
}

} // namespace

// Builds the section top to bottom inside the given group box, which becomes the parent of the
// widgets and so deletes them. Apart from the log table and its summary it fills in no state: the
// key status comes from _yz_doldur and the spending texts from _maliyet_doldur, so those labels
// stay blank until the two have run.
void AyarlarDiyalogu::_yz_kur(QGroupBox* grup) {
    auto* d = new QVBoxLayout(grup);
    d->setSpacing(8);

    etiket_yz_durum = new QLabel(grup);
    // Plain text keeps Qt from guessing that a message is rich text and reading its characters as
    // markup. The spending label gets the same setting.
    etiket_yz_durum->setTextFormat(Qt::PlainText);
    etiket_yz_durum->setWordWrap(true);
    d->addWidget(etiket_yz_durum);

    auto* anahtar = new QHBoxLayout;
    anahtar->setSpacing(8);
    anahtar->addWidget(new QLabel(QStringLiteral("API anahtarı"), grup));
    anahtar->addWidget(bicim::soru_balonu(ANAHTAR_YARDIMI, grup));
    kutu_anahtar = new QLineEdit(grup);
    // Masks the key while it is typed or pasted; text() still returns the real characters for
    // _anahtar_kaydet.
    kutu_anahtar->setEchoMode(QLineEdit::Password);
    anahtar->addWidget(kutu_anahtar, 1);
    dugme_anahtar_kaydet = new QPushButton(QStringLiteral("Doğrula ve Kaydet"), grup);
    dugme_anahtar_sil = new QPushButton(QStringLiteral("Anahtarı Sil"), grup);
    anahtar->addWidget(dugme_anahtar_kaydet);
    anahtar->addWidget(dugme_anahtar_sil);
    d->addLayout(anahtar);
    // Passing the dialog as context ties the connection to its lifetime, so the lambda cannot run
    // on a destroyed dialog.
    connect(dugme_anahtar_kaydet, &QPushButton::clicked, this, [this] { _anahtar_kaydet(); });
    connect(dugme_anahtar_sil, &QPushButton::clicked, this, [this] { _anahtar_sil(); });

    d->addWidget(AyarlarDiyalogu::_not_etiketi(VERI_NOTU, grup));

    auto* tavan = new QHBoxLayout;
    tavan->setSpacing(8);
    tavan->addWidget(new QLabel(QStringLiteral("Aylık harcama sınırı (USD)"), grup));
    kutu_tavan = new QDoubleSpinBox(grup);
    kutu_tavan->setDecimals(2);
    kutu_tavan->setRange(0.0, 100000.0);
    kutu_tavan->setSingleStep(5.0);
    // Qt shows this text instead of the number when the box stands at its minimum. With the range
    // starting at 0.0, a cap of 0 reads "sınırsız" while value() still returns 0.0.
    kutu_tavan->setSpecialValueText(QStringLiteral("sınırsız"));
    kutu_tavan->setToolTip(QStringLiteral("0 = sınırsız"));
    tavan->addWidget(kutu_tavan);
    dugme_tavan = new QPushButton(QStringLiteral("Sınırı Kaydet"), grup);
    tavan->addWidget(dugme_tavan);
    etiket_harcama = new QLabel(grup);
    etiket_harcama->setTextFormat(Qt::PlainText);
    tavan->addWidget(etiket_harcama);
    tavan->addStretch(1);
    d->addLayout(tavan);
    connect(dugme_tavan, &QPushButton::clicked, this, [this] { _tavan_kaydet(); });

    // Created empty because its wording depends on whether the cap is exceeded; _maliyet_doldur
    // chooses the text.
    etiket_tavan_notu = AyarlarDiyalogu::_not_etiketi({}, grup);
    d->addWidget(etiket_tavan_notu);

    auto* kayit = new QHBoxLayout;
    kayit->setSpacing(8);
    auto* kayit_basligi = new QLabel(QStringLiteral("Gönderim kaydı"), grup);
    // The label's font is copied, changed and set back, since font() gives read-only access.
    QFont kalin = kayit_basligi->font();
    kalin.setBold(true);
    kalin.setPointSize(10);
    kayit_basligi->setFont(kalin);
    kayit->addWidget(kayit_basligi);
    kayit->addWidget(bicim::soru_balonu(KAYIT_YARDIMI, grup));
    etiket_yz_ozet = AyarlarDiyalogu::_not_etiketi({}, grup);
    kayit->addWidget(etiket_yz_ozet, 1);
    d->addLayout(kayit);

    tablo_yz = new QTableWidget(0, 5, grup);
    tablo_yz->setHorizontalHeaderLabels({QStringLiteral("ZAMAN"), QStringLiteral("İŞLEV"), QStringLiteral("FİRMA"),
                                         QStringLiteral("KALEM"), QStringLiteral("MALİYET")});
    tablo_yz->verticalHeader()->hide();
    tablo_yz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo_yz->setFixedHeight(TABLO_YUKSEKLIGI);
    bicim::kaydirmali_daralt({tablo_yz});
    // Its width never counts; its height is fixed, and a layout that sizes the wrapped notes
    // by their width reads the height from the size hint, which an ignored policy would zero.
    QSizePolicy politika = tablo_yz->sizePolicy();
    politika.setVerticalPolicy(QSizePolicy::Fixed);
    tablo_yz->setSizePolicy(politika);
    d->addWidget(tablo_yz);

    // Runs last because it writes to both etiket_yz_ozet and tablo_yz, which must exist by now.
    _yz_kaydini_doldur();
}

// Brings the status line, its colour, the placeholder and the delete button into line with whether
// a key is stored. It asks the service each time and keeps no flag, so it can be called after any
// change to the key.
void AyarlarDiyalogu::_yz_doldur() {
    const bool var = yz::etkin();
    if (var) {
        etiket_yz_durum->setText(QStringLiteral("✔ Anahtar kayıtlı — Öğren ekranı yapay zekâ önerisi alacak."));
        AyarlarDiyalogu::_renk_ver(etiket_yz_durum, bicim::RENK_OK);
        kutu_anahtar->setPlaceholderText(QStringLiteral("Değiştirmek için yeni anahtarı yazın (") + yz::ANAHTAR_ON_EKI +
                                         QStringLiteral("…)"));
    } else {
        etiket_yz_durum->setText(QStringLiteral("Anahtar kayıtlı değil — yapay zekâ önerileri kapalı; program kurallar "
                                                "ve hafızayla çalışmaya devam eder."));
        AyarlarDiyalogu::_renk_ver(etiket_yz_durum, bicim::RENK_SOLUK);
        kutu_anahtar->setPlaceholderText(yz::ANAHTAR_ON_EKI + QStringLiteral("…"));
    }
    // With no key stored there is nothing to delete, so the button disappears instead of being
    // greyed out.
    dugme_anahtar_sil->setVisible(var);
}

// Checks the key first and stores it second, so a key that fails the check never replaces the one
// already stored. Each failure returns early and leaves the typed text in the box for correction.
void AyarlarDiyalogu::_anahtar_kaydet() {
    // Spaces or a line end picked up while copying are dropped; input made only of blanks then
    // counts as empty.
    const QString anahtar = kutu_anahtar->text().trimmed();
    if (anahtar.isEmpty()) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Anahtar boş"),
                      QStringLiteral("Kaydedilecek anahtarı önce kutuya yazın."));
        return;
    }
    // Declared outside the inner block so that the result outlives the wait cursor.
    std::pair<bool, QString> dogrulama;
    {
        // The block ends this object's life as soon as the check returns. Without it the wait
        // cursor would still be active while the message box below waits for a click.
        const bicim::bekleme_imleci imlec;
        dogrulama = yz::anahtar_dogrula(anahtar);
    }
    if (!dogrulama.first) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Anahtar doğrulanamadı"), dogrulama.second);
        return;
    }
    try {
        yz::anahtar_kaydet(anahtar);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Anahtar kaydedilemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return;
    }
    // Reached only after a successful save: the key does not linger in the field, and the status
    // is read anew from the service.
    kutu_anahtar->clear();
    _yz_doldur();
}

void AyarlarDiyalogu::_anahtar_sil() {
    // Anything but a confirmation leaves the method before the stored key is touched.
    if (!bicim::onay_sor(this, QStringLiteral("Anahtarı sil"),
                         QStringLiteral("API anahtarı Windows Kimlik Bilgisi Yöneticisi'nden silinecek; yapay zekâ "
                                        "önerileri kapanacak.\n\nSilinsin mi?"),
                         QStringLiteral("Sil"), {}, false, true))
        return;
    yz::anahtar_sil();
    _yz_doldur();
}

void AyarlarDiyalogu::_maliyet_doldur() {
    // One snapshot feeds the box, the label, the colour and the note, so the four cannot
    // contradict each other.
    const maliyet::Durum d = maliyet::durum();
    {
        // Setting the value from code must not look like an edit by the user, so the box's signals
        // are held back for this one call.
        const QSignalBlocker b(kutu_tavan);
        // A cap of zero or below means no limit and is shown as 0, which the box displays as
        // "sınırsız".
        kutu_tavan->setValue(d.tavan > 0 ? d.tavan : 0.0);
    }
    etiket_harcama->setText(d.metin);
    AyarlarDiyalogu::_renk_ver(etiket_harcama, d.asildi ? RENK_ASILDI : RENK_HARCAMA);
    etiket_tavan_notu->setText(d.asildi ? d.not_ : TAVAN_NOTU);
}

void AyarlarDiyalogu::_tavan_kaydet() {
    try {
        maliyet::tavan_ayarla(kutu_tavan->value());
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Sınır kaydedilemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        // After a failed save the box would still show the rejected number; reloading brings back
        // the cap the service reports.
        _maliyet_doldur();
        return;
    }
    _maliyet_doldur();
    // The confirmation quotes the cap read back from the service, not the number in the box, so it
    // reports what is in force.
    const double tavan = maliyet::tavan();
    _bildir(QStringLiteral("Aylık yapay zekâ sınırı: %1")
                .arg(tavan > 0 ? QString(QStringLiteral("$") + maliyet::usd(tavan)) : QStringLiteral("sınırsız")));
    // The dialog is a window of its own, so the main window is looked up through its parent. With
    // no parent, or a parent in some other kind of window, the cast gives null and the refresh is
    // skipped.
    if (auto* pencere = qobject_cast<AnaPencere*>(parentWidget() ? parentWidget()->window() : nullptr))
        pencere->maliyet_tazele();
}

// Reads the log and rewrites the summary and the table. A read failure does not reach the caller:
// the section then looks like an empty log.
void AyarlarDiyalogu::_yz_kaydini_doldur() {
    std::vector<yz_kayit::Kayit> kayitlar;
    yz_kayit::Ozet ozet;
    try {
        kayitlar = yz_kayit::kayitlar(KAYIT_SINIRI);
        ozet = yz_kayit::ozet();
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        // The first call may have succeeded before the second threw. Both results are cleared so
        // that rows never appear beside a summary that says nothing was sent.
        kayitlar.clear();
        ozet = yz_kayit::Ozet{};
    }
    etiket_yz_ozet->setText(ozet.cagri > 0 ? QStringLiteral("Bu ay: %1 gönderim · %2 firma · ~$%3")
                                                 .arg(QString::number(ozet.cagri),
                                                      QString::number(ozet.firmalar.size()), maliyet::usd(ozet.usd))
                                           : QStringLiteral("Bu ay yapay zekâya hiçbir veri gönderilmedi."));
    // Shrinking the row count deletes the surplus rows, and setItem below replaces any earlier
    // cell, so the method can run again without clearing first.
    tablo_yz->setRowCount(int(kayitlar.size()));
    for (int i = 0; i < int(kayitlar.size()); ++i) {
        const yz_kayit::Kayit& k = kayitlar[size_t(i)];
        // Keeps the first 16 characters: a stamp laid out like "2024-05-17 09:41:32" becomes
        // "2024-05-17 09:41".
        tablo_yz->setItem(i, 0, hucre(k.zaman.left(16)));
        // Falls back to the raw function code when the record has no display name.
        tablo_yz->setItem(i, 1, hucre(k.islev_adi.isEmpty() ? k.islev : k.islev_adi));
        tablo_yz->setItem(i, 2, hucre(k.firma.isEmpty() ? QStringLiteral("—") : k.firma));
        tablo_yz->setItem(i, 3, hucre(k.adet == 0 ? QStringLiteral("—") : QString::number(k.adet)));
        // Four decimals keep the cost of a single small call visible. A cost of 0.0123 is
        // formatted with a point and then shown with a decimal comma, as "$0,0123".
        tablo_yz->setItem(i, 4,
                          hucre(QStringLiteral("$") +
                                altyapi::sabit_metin(k.usd, 4).replace(QLatin1Char('.'), QLatin1Char(','))));
    }
    // Column widths are measured from the cells, so this has to follow the loop.
    tablo_yz->resizeColumnsToContents();
    bicim::bos_tablo_notu(tablo_yz, QStringLiteral("Henüz gönderim yok."));
}

} // namespace arayuz
