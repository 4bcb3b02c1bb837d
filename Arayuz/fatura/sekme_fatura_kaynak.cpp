// The sources view of the invoice centre and the tab's side of the download from Velon: which
// integration sources serve the company and what the download button does, the request a
// ledger sends, the job line that follows the robot, the finish after the merge, and the text of
// the ledgers' source strip.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace en = cekirdek::entegrasyon;

namespace {

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura")); }

// These codes are data, not captions: kaynak_sayaclari is keyed by them and they are compared with
// what fa::kaynak_yonu() returns, so a change of spelling here would leave the cards without
// sources.
const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");

// Takes the code or the Turkish spelling; anything else, an empty string included, counts as
// purchases. _merkez_velon_indir() turns the answer back into ALIS or SATIS because its later
// comparisons are exact.
bool satis_mi(const QString& yon) { return yon == SATIS || yon == QStringLiteral("satış"); }

QString kip_adi(bool getir) { return getir ? QStringLiteral("Getir ve Listele") : QStringLiteral("Yalnız Listele"); }

// Turkish rules raise i to İ and ı to I, so 'Diğer' gives 'DİĞER'; QString::toUpper() would give
// 'DIĞER'.
QString buyuk(const QString& s) { return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(s); }

QString hata_detayi(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The caption of a mode choice: wraps on a narrow page and ticks its radio button when pressed.
class SecenekEtiketi : public QLabel {
public:
    SecenekEtiketi(const QString& metin, QRadioButton* dugme, QWidget* ust) : QLabel(metin, ust), dugme_(dugme) {
        setWordWrap(true);
        setCursor(Qt::PointingHandCursor);
        setBuddy(dugme);
    }

protected:
    // click() instead of setChecked() gives the button's own signals, as if it had been pressed
    // itself. A press on the caption of the mode already chosen leaves it chosen, since an
    // exclusive radio button does not switch off by a click.
    void mouseReleaseEvent(QMouseEvent* olay) override {
        QLabel::mouseReleaseEvent(olay);
        if (dugme_ && dugme_->isEnabled()) dugme_->click();
    }

private:
    // Not owned: the button and this caption are children of the same row widget from secenek()
    // and go away with it.
    QRadioButton* dugme_;
};

// A radio button with its caption beside it; the caption is also the button's accessible name.
QWidget* secenek(QRadioButton*& dugme, const QString& metin, QWidget* ust) {
    // dugme is an output: the caller's member pointer is set here. The button has no text of its
    // own because QRadioButton cannot wrap a long caption; the label beside it does.
    auto* w = new QWidget(ust);
    auto* y = new QHBoxLayout(w);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(4);
    dugme = new QRadioButton(w);
    dugme->setAccessibleName(metin);
    auto* etiket = new SecenekEtiketi(metin, dugme, w);
    bicim::daraltilabilir({etiket});
    y->addWidget(dugme, 0, Qt::AlignTop);
    y->addWidget(etiket, 1);
    return w;
}

// The saved fetch mode; an unreadable rule file counts as the default.
bool kayitli_kip(const QString& firma) {
    try {
        return fa::velon_getir(firma);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Velon getirme kipi okunamadı: %1").arg(hata_detayi(e)));
        return true;
    }
}

} // namespace

// ---- Sources view ----

QWidget* SekmeFatura::_demo_kaynaklar_kur() {
    // Builds the widgets and fills the maps from source code to box and state label, but loads no
    // company data; ticks, states and the saved mode come from _kaynaklari_tazele().
    auto* sayfa = new QWidget(this);
    auto* dikey = new QVBoxLayout(sayfa);
    dikey->setContentsMargins(0, 8, 0, 0);
    dikey->setSpacing(8);

    // Heading row.
    auto* ust = new QHBoxLayout;
    ust->setSpacing(8);
    auto* basliklar = new QVBoxLayout;
    basliklar->setSpacing(2);
    auto* soru = new QLabel(QStringLiteral("Bu firmanın faturaları hangi kaynaklardan gelsin?"), sayfa);
    soru->setFont(bicim::kalin(10));
    soru->setWordWrap(true);
    kaynak_notu = new QLabel(sayfa);
    kaynak_notu->setObjectName(QStringLiteral("altbaslik"));
    kaynak_notu->setWordWrap(true);
    bicim::daraltilabilir({soru, kaynak_notu});
    basliklar->addWidget(soru);
    basliklar->addWidget(kaynak_notu);
    ust->addLayout(basliklar, 1);
    kaynak_hepsi = bicim::kucuk_dugme(
        QStringLiteral("Hepsini İşaretle"),
        QStringLiteral("İlk sorgu için bütün kaynakları dener; hiç belge gelmeyenleri sonra 'Kullanılmayanları Kaldır' ile "
                       "bırakırsınız."),
        sayfa);
    kaynak_kaldir = bicim::kucuk_dugme(
        QStringLiteral("Kullanılmayanları Kaldır"),
        QStringLiteral("Sorgulanmış, hata vermemiş ama hiç belge getirmemiş kaynakların işaretini kaldırır (Kaydet'e basınca "
                       "yazılır)."),
        sayfa);
    ust->addWidget(kaynak_hepsi, 0, Qt::AlignTop);
    ust->addWidget(kaynak_kaldir, 0, Qt::AlignTop);
    dikey->addLayout(ust);

    // The cards and the mode scroll together; the page never widens the window.
    auto* kaydirma = new QScrollArea(sayfa);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    auto* govde = new QWidget(kaydirma);
    auto* gd = new QVBoxLayout(govde);
    gd->setContentsMargins(0, 0, 0, 0);
    gd->setSpacing(10);
    auto* kartlar = new QHBoxLayout;
    kartlar->setSpacing(12);
    for (const auto& [yon, baslik] : QList<QPair<QString, QString>>{{ALIS, QStringLiteral("ALIŞ FATURALARI")},
                                                                   {SATIS, QStringLiteral("SATIŞ FATURALARI")}}) {
        auto* kart = new QFrame(govde);
        kart->setObjectName(QStringLiteral("kart"));
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(12, 10, 12, 10);
        kd->setSpacing(4);
        auto* kb = new QLabel(baslik, kart);
        kb->setFont(bicim::kalin(10));
        auto* sayac = new QLabel(kart);
        sayac->setObjectName(QStringLiteral("altbaslik"));
        kaynak_sayaclari.insert(yon, sayac);
        kd->addWidget(kb);
        kd->addWidget(sayac);
        // Both cards walk the same groups and keep the sources whose direction is theirs, so a
        // group serving both directions appears on both cards, each with its own part.
        for (const auto& [grup, kodlar] : en::KAYNAK_GRUPLARI()) {
            QStringList bunlar;
            for (const QString& k : kodlar)
                if (fa::kaynak_yonu(k) == yon) bunlar << k;
            if (bunlar.isEmpty()) continue;
            auto* gb = new QLabel(buyuk(grup), kart);
            gb->setObjectName(QStringLiteral("kartBaslik"));
            kd->addSpacing(4);
            kd->addWidget(gb);
            auto* izgara = new QGridLayout;
            izgara->setContentsMargins(0, 0, 0, 0);
            izgara->setHorizontalSpacing(10);
            izgara->setVerticalSpacing(2);
            izgara->setColumnStretch(0, 1);
            int r = 0;
            for (const QString& k : bunlar) {
                auto* kutu = new QCheckBox(en::AD().value(k, k), kart);
                kutu->setToolTip(en::IPUCU().value(k));
                auto* durum = new QLabel(kart);
                durum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Box and label go in under the same code: _kaynaklari_tazele() walks the boxes
                // and relies on finding a label for each.
                kaynak_kutulari.insert(k, kutu);
                kaynak_durumlari.insert(k, durum);
                izgara->addWidget(kutu, r, 0);
                izgara->addWidget(durum, r, 1);
                ++r;
                connect(kutu, &QCheckBox::toggled, this, [this] { _kaynak_secimi_degisti(); });
            }
            kd->addLayout(izgara);
        }
        kd->addStretch(1);
        kartlar->addWidget(kart, 1);
    }
    gd->addLayout(kartlar);

    auto* kip_baslik = new QLabel(QStringLiteral("'VELON'DAN GETİR' DÜĞMESİ NE YAPSIN?"), govde);
    kip_baslik->setObjectName(QStringLiteral("kartBaslik"));
    gd->addWidget(kip_baslik);
    auto* kipler = new QHBoxLayout;
    kipler->setSpacing(16);
    kipler->addWidget(secenek(kaynak_getir,
                              QStringLiteral("Getir ve Listele (önerilen) — faturaları kaynaktan (GİB · TÜRMOB…) Velon'ya çeker, "
                                             "sonra listeler. Velon'da fiş yazmaz."),
                              govde),
                      1);
    kipler->addWidget(secenek(kaynak_listele,
                              QStringLiteral("Yalnız Listele — Velon'da zaten kayıtlı faturaları okur, kaynağa gitmez (hızlı; yeni "
                                             "kesilenler gelmez)."),
                              govde),
                      1);
    gd->addLayout(kipler);
    // Each radio button has its own parent widget, and Qt makes radio buttons exclusive by
    // themselves just among siblings. The group is what lets one go off when the other comes on.
    auto* kip_grup = new QButtonGroup(govde);
    kip_grup->addButton(kaynak_getir);
    kip_grup->addButton(kaynak_listele);
    // Ticked before the connections below, because the handler writes to kaynak_durum, which is
    // not created until the bottom row.
    kaynak_getir->setChecked(true);
    for (QRadioButton* r : {kaynak_getir, kaynak_listele})
        connect(r, &QRadioButton::toggled, this, [this] { _kaynak_secimi_degisti(); });
    gd->addStretch(1);
    kaydirma->setWidget(govde);
    dikey->addWidget(kaydirma, 1);

    // Bottom row.
    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    kaynak_durum = new QLabel(sayfa);
    kaynak_durum->setWordWrap(true);
    bicim::daraltilabilir({kaynak_durum});
    kaynak_vazgec = new QPushButton(QStringLiteral("Vazgeç"), sayfa);
    kaynak_kaydet = new QPushButton(QStringLiteral("Kaydet"), sayfa);
    kaynak_kaydet->setObjectName(QStringLiteral("birincil"));
    alt->addWidget(kaynak_durum, 1);
    alt->addWidget(kaynak_vazgec);
    alt->addWidget(kaynak_kaydet);
    dikey->addLayout(alt);

    connect(kaynak_hepsi, &QPushButton::clicked, this, [this] { _kaynak_hepsini_isaretle(); });
    connect(kaynak_kaldir, &QPushButton::clicked, this, [this] { _kaynak_kullanilmayanlari_kaldir(); });
    connect(kaynak_vazgec, &QPushButton::clicked, this, [this] { _kaynaklari_tazele(); });
    connect(kaynak_kaydet, &QPushButton::clicked, this, [this] { _kaynaklari_kaydet(); });
    return sayfa;
}

// A caller that already holds the pool passes it on, so the selection and the states it shows rest
// on one reading; _merkez_velon_indir() needs no states and calls without it. The result is empty
// without a company and after a failed read too.
QStringList SekmeFatura::_kaynak_secimi(const Json* havuz) const {
    if (!firma) return {};
    try {
        return fa::velon_kaynaklar(firma->ad, {}, havuz);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura kaynak seçimi okunamadı: %1").arg(hata_detayi(e)));
        return {};
    }
}

Json SekmeFatura::_en_havuzu() const {
    try {
        return en::havuz_oku();
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Entegrasyon havuzu okunamadı: %1").arg(hata_detayi(e)));
        return Json::object();
    }
}

// An empty id is the sign for no company or a failed lookup; the sources view then blanks the
// states, and the button that removes unused sources has nothing to work on.
QString SekmeFatura::_velon_sid(const Json* havuz) const {
    if (!firma) return {};
    try {
        return fa::velon_firma_coz(firma->ad, havuz).sirket_id;
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Firmanın Velon kimliği çözülemedi: %1").arg(hata_detayi(e)));
        return {};
    }
}

// Goes through the fixed code list and not through the map, so the result has the order of
// en::KODLAR() whatever the user ticked first. A code without a box is passed over.
QStringList SekmeFatura::_isaretli_kaynaklar() const {
    QStringList l;
    for (const QString& k : en::KODLAR())
        if (QCheckBox* b = kaynak_kutulari.value(k); b && b->isChecked()) l << k;
    return l;
}

void SekmeFatura::_kaynaklari_tazele() {
    if (kaynak_kutulari.isEmpty()) return;
    const Json havuz = _en_havuzu();
    QStringList secim = _kaynak_secimi(&havuz);
    const bool kayitsiz = secim.isEmpty();
    // With nothing saved the recommended sources of both directions are ticked as a proposal; this
    // load does not store them, and kayitsiz puts a note in the status line.
    if (kayitsiz) secim = fa::VARSAYILAN_VELON_KAYNAKLAR().value(ALIS) + fa::VARSAYILAN_VELON_KAYNAKLAR().value(SATIS);
    const QString sid = _velon_sid(&havuz);
    const bool getir = kayitli_kip(firma ? firma->ad : QString());

    // setChecked() fires toggled at once. Without this flag the handler would recount and announce
    // an unsaved change for each box that moves during the load; left on, it would swallow the
    // user's later clicks.
    _kaynak_yukleniyor = true;
    const QSet<QString> isaretli(secim.cbegin(), secim.cend());
    for (auto it = kaynak_kutulari.cbegin(); it != kaynak_kutulari.cend(); ++it) {
        it.value()->setChecked(isaretli.contains(it.key()));
        QLabel* durum = kaynak_durumlari.value(it.key());
        // Without an id there is no cell to look up, and the state of a company shown earlier must
        // not stay beside the box.
        if (sid.isEmpty()) {
            durum->clear();
            durum->setToolTip(QString());
            continue;
        }
        const en::Hucre h = en::hucre(havuz, sid, it.key());
        const auto [yazi, renk] = kaynak_durum_metni(h.durum, h.metin);
        durum->setText(yazi);
        durum->setStyleSheet(QStringLiteral("color: %1;").arg(renk));
        durum->setToolTip(h.ipucu);
    }
    (getir ? kaynak_getir : kaynak_listele)->setChecked(true);
    _kaynak_yukleniyor = false;

    if (firma && sid.isEmpty())
        kaynak_notu->setText(QStringLiteral("⚠ Bu firma Velon müşteri listesinde eşlenmedi — Firma Yönetimi › Düzenle…'den Velon "
                                            "adını yazın, sonra getirin."));
    else
        kaynak_notu->setText(QStringLiteral("Seçim Ofis › Entegrasyon ile ortaktır. Şifresi Velon'da tanımlı olmayan kaynak sorguda "
                                            "atlanır."));
    _kaynak_sayaclarini_yaz();
    kaynak_durum->setText(kayitsiz ? KAYNAK_YOK_NOTU : QString());
    for (Defter* d : {&alis_, &satis_})
        if (d->velon_indir) d->velon_indir->setText(kip_adi(getir));
}

void SekmeFatura::_kaynak_sayaclarini_yaz() {
    int alis = 0, satis = 0;
    // The conditional picks the counter that is raised: two ticked purchase sources and one sales
    // source end as alis 2 and satis 1. A code whose direction is not SATIS counts as purchases.
    for (const QString& k : _isaretli_kaynaklar()) (fa::kaynak_yonu(k) == SATIS ? satis : alis)++;
    if (QLabel* l = kaynak_sayaclari.value(ALIS)) l->setText(QStringLiteral("· %1 kaynak seçili").arg(alis));
    if (QLabel* l = kaynak_sayaclari.value(SATIS)) l->setText(QStringLiteral("· %1 kaynak seçili").arg(satis));
}

void SekmeFatura::_kaynak_secimi_degisti() {
    if (_kaynak_yukleniyor) return;
    _kaynak_sayaclarini_yaz();
    kaynak_durum->setText(QStringLiteral("Değişiklik Kaydet'e basınca yazılır."));
}

void SekmeFatura::_kaynak_hepsini_isaretle() {
    // A box that really changes fires toggled, so the counters and the unsaved note follow by
    // themselves; boxes already ticked stay silent. as_const avoids detaching the shared
    // container.
    for (QCheckBox* b : std::as_const(kaynak_kutulari)) b->setChecked(true);
}

void SekmeFatura::_kaynak_kullanilmayanlari_kaldir() {
    const Json havuz = _en_havuzu();
    const QString sid = _velon_sid(&havuz);
    if (sid.isEmpty()) {
        kaynak_durum->setText(QStringLiteral("Firma Velon'da eşlenmediği için sorgu sonucu yok."));
        return;
    }
    QStringList bos;
    try {
        const auto m = en::kullanilmayan_kaynaklar(havuz);
        // A company missing from the map leaves bos empty, which ends in the message that asks for
        // a query first.
        if (const auto it = m.find(sid); it != m.end()) bos = it->second;
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Kullanılmayan kaynaklar okunamadı: %1").arg(hata_detayi(e)));
        bos.clear();
    }
    int n = 0;
    for (const QString& k : bos)
        if (QCheckBox* b = kaynak_kutulari.value(k); b && b->isChecked()) {
            // Reached just for ticked boxes, so n counts real changes: four unused sources with
            // two of them ticked give 2.
            b->setChecked(false);
            ++n;
        }
    // Written after the loop, since each box unticked above has put the general unsaved note on
    // this same label.
    kaynak_durum->setText(n ? QStringLiteral("%1 kaynağın işareti kaldırıldı — Kaydet'e basın.").arg(n)
                            : QStringLiteral("Kaldırılacak kullanılmayan kaynak yok (önce bir sorgu yapın)."));
}

void SekmeFatura::_kaynaklari_kaydet() {
    if (!firma) return;
    const QStringList kodlar = _isaretli_kaynaklar();
    const bool getir = kaynak_getir->isChecked();
    try {
        fa::velon_kaynaklari_yaz(firma->ad, kodlar);
        fa::velon_getir_yaz(firma->ad, getir);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura kaynakları kaydedilemedi: %1").arg(hata_detayi(e)));
        kaynak_durum->setText(QStringLiteral("Kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(e, QString(), false)));
        return;
    }
    int alis = 0, satis = 0;
    for (const QString& k : kodlar) (fa::kaynak_yonu(k) == SATIS ? satis : alis)++;
    // Loads back what was stored and clears the unsaved note; the counts above come from the list
    // that was written.
    _kaynaklari_tazele();
    Q_EMIT bilgi(QStringLiteral("Kaynaklar kaydedildi: %1 alış · %2 satış kaynağı · %3.")
                     .arg(QString::number(alis), QString::number(satis), kip_adi(getir)));
    _demo_tazele();
}

void SekmeFatura::_kaynaklara_git() {
    if (sayfa_kaynak) sekmeler->setCurrentWidget(sayfa_kaynak);
}

void SekmeFatura::_merkez_velon_indir(const QString& yon_, std::optional<bool> getir) {
    if (!firma) return;
    const QString yon = satis_mi(yon_) ? SATIS : ALIS;
    // The period first: a day that does not read stops the download before anything is written.
    const auto donem = _merkez_donem_oku(yon == SATIS ? satis_ : alis_);
    if (!donem) return;
    QStringList kodlar;
    for (const QString& k : _kaynak_secimi())
        if (fa::kaynak_yonu(k) == yon) kodlar << k;
    if (kodlar.isEmpty()) {
        // Nothing saved for this direction: the recommended sources are used and stored. When
        // storing fails the download still goes on with the list held here.
        kodlar = fa::VARSAYILAN_VELON_KAYNAKLAR().value(yon);
        try {
            fa::velon_kaynaklari_yaz(firma->ad, kodlar, yon);
        } catch (const std::exception& e) {
            log_().warning(QStringLiteral("Önerilen fatura kaynakları kaydedilemedi: %1").arg(hata_detayi(e)));
        }
        Q_EMIT bilgi(QStringLiteral("Kaynak seçilmemişti — GİB kaynakları kullanıldı; Kaynaklar sekmesinden değiştirebilirsiniz."));
    }
    const bool kip = getir.has_value() ? *getir : kayitli_kip(firma->ad);
    Defter& d = yon == SATIS ? satis_ : alis_;
    const auto [bas, bit] = *donem;
    const int velon = d.kaynak->findData(QStringLiteral("velon"));
    if (velon >= 0) d.kaynak->setCurrentIndex(velon);
    sekmeler->setCurrentIndex(yon == SATIS ? 1 : 0);
    // The download itself is left to whoever receives this signal, and the keys are the agreement
    // with it. The dates travel as ISO text (yyyy-MM-dd), the sources as a string list holding
    // codes of this direction.
    Q_EMIT velon_fatura_indir_istendi(QVariantMap{{QStringLiteral("firma"), firma->ad},
                                                  {QStringLiteral("yon"), yon},
                                                  {QStringLiteral("bas"), bas.toString(Qt::ISODate)},
                                                  {QStringLiteral("bit"), bit.toString(Qt::ISODate)},
                                                  {QStringLiteral("getir"), kip},
                                                  {QStringLiteral("kaynaklar"), kodlar}});
}

// ---- Source strip of a ledger ----

void SekmeFatura::_merkez_kaynak_seridi(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d || !firma || !d->kaynak_metni) return;
    QString kaynak = d->kaynak->currentData().toString();
    // A source entry without data counts as Velon, and whatever is not 'excel' takes the Velon
    // branch below.
    if (kaynak.isEmpty()) kaynak = QStringLiteral("velon");
    const bool excel = kaynak == QLatin1String("excel");
    KaynakSeridi s;
    if (excel) {
        QList<Json> listeler;
        try {
            listeler = fa::yon_listeleri(firma->ad, yon);
        } catch (const std::exception& e) {
            log_().warning(QStringLiteral("Fatura listeleri okunamadı: %1").arg(hata_detayi(e)));
        }
        s = kaynak_seridi(kaynak, listeler, {}, Json::object(), QString());
        // Shown while there is something to delete, so it can appear with no list of this
        // direction at all, when _yonsuz_nolar() returns entries or the history count is above 0.
        d->liste_sil->setVisible(!listeler.isEmpty() || !_yonsuz_nolar().isEmpty() || _gecmis_sayisi() > 0);
    } else {
        const Json havuz = _en_havuzu();
        QStringList kodlar;
        for (const QString& k : _kaynak_secimi(&havuz))
            if (fa::kaynak_yonu(k) == yon) kodlar << k;
        // With no source chosen the strip gets empty codes and not the recommended ones, so it
        // tells the saved selection as it is.
        s = kodlar.isEmpty() ? kaynak_seridi(kaynak, {}, {}, Json::object(), QString())
                             : kaynak_seridi(kaynak, {}, kodlar, havuz, _velon_sid(&havuz));
        d->liste_sil->setVisible(false);
    }
    d->serit_etiketi->setText(s.etiket);
    d->kaynak_duzenle->setVisible(!excel);
    d->kaynak_metni->setText(s.metin);
    d->son_sorgu->setText(s.son_sorgu);
}

// ---- Job line ----

void SekmeFatura::is_durumu(bool calisiyor, const QString& mesaj, const QString& durum) {
    // Set first, because is_adimi() and the stop button read it to tell a running job from a
    // finished one.
    _is_calisiyor = calisiyor;
    if (calisiyor) {
        is_kutusu->basla(mesaj.isEmpty() ? QStringLiteral("Velon'dan getiriliyor…") : mesaj);
        is_kutusu->dugme_durdur->setToolTip(QStringLiteral("Robotu durdurur — Velon'da hiçbir şey değişmez."));
    } else {
        is_kutusu->bitir(mesaj, durum.isEmpty() ? QStringLiteral("eylem") : durum);
        // One button serves twice: it stops a running job and afterwards closes the result line,
        // so its tooltip changes with the state.
        is_kutusu->dugme_durdur->setToolTip(QStringLiteral("Sonuç satırını kapatır."));
    }
    // Both ledgers are locked during a job, whichever started it, since there is a single job line
    // to follow it on.
    for (Defter* d : {&alis_, &satis_})
        if (d->velon_indir) d->velon_indir->setEnabled(!calisiyor);
}

void SekmeFatura::is_adimi(const QString& mesaj) {
    // A step that arrives after the end is dropped; it would otherwise overwrite the result.
    if (_is_calisiyor) is_kutusu->adim_yaz(mesaj);
}

// One call carries three kinds of news, told apart by key in this order: 'asamalar' sets the list
// of phases, 'ekle' adds one phase, and anything else is a progress count.
void SekmeFatura::is_ilerleme(const QVariantMap& veri) {
    if (veri.contains(QStringLiteral("asamalar"))) {
        is_kutusu->asamalari_kur(veri.value(QStringLiteral("asamalar")).toStringList());
        return;
    }
    if (veri.contains(QStringLiteral("ekle"))) {
        is_kutusu->asama_ekle(veri.value(QStringLiteral("ekle")).toString());
        return;
    }
    // toInt() turns a missing k into 0, which is taken as phase 1, so a job without phases can
    // send i and n alone: i 3 and n 10 arrive as phase 1, 3, 10.
    int k = veri.value(QStringLiteral("k")).toInt();
    if (k == 0) k = 1;
    is_kutusu->ilerleme(k, veri.value(QStringLiteral("i")).toInt(), veri.value(QStringLiteral("n")).toInt(),
                        veri.value(QStringLiteral("ad")).toString(), veri.value(QStringLiteral("metin")).toString());
}

void SekmeFatura::_is_durdur_tiklandi() {
    if (_is_calisiyor)
        Q_EMIT velon_durdur_istendi();
    else
        is_durumu(false);
}

void SekmeFatura::velon_indirme_bitti(const QString& yon, const fa::VelonSonucu& sonuc) {
    // A pending build runs now, on the merged records; otherwise the built tab is rebuilt below.
    const bool kurulacak = ertelendi && firma;
    // kurulacak is read before this call, because the pending build is done here and the two cases
    // could not be told apart afterwards.
    hazirla();
    const bool satis = satis_mi(yon);
    Defter& d = satis ? satis_ : alis_;
    sekmeler->setCurrentIndex(satis ? 1 : 0);
    if (d.kaynak) {
        const int i = d.kaynak->findData(QStringLiteral("velon"));
        if (i >= 0) d.kaynak->setCurrentIndex(i);
    }
    if (!kurulacak) _yenile();
    const int uyari = int(sonuc.hatalar.size());
    // Chained arg() calls fill the lowest number still open, so their order must follow %1 to %5.
    // The fifth is a finished text or empty: 2 failed sources add ' · 2 kaynakta sorun', none lets
    // the full stop follow the bracket.
    const QString mesaj = QStringLiteral("Velon %1 faturaları getirildi: %2 fatura (%3 yeni · %4 tutarlı)%5.")
                              .arg(satis ? QStringLiteral("satış") : QStringLiteral("alış"))
                              .arg(sonuc.toplam)
                              .arg(sonuc.eklenen)
                              .arg(sonuc.detayli)
                              .arg(uyari ? QStringLiteral(" · %1 kaynakta sorun — ayrıntı kaynak şeridinde").arg(uyari)
                                         : QString());
    _not_yaz(mesaj);
    // Comes last so that the download buttons open again after the ledgers show the merged
    // records. A source with errors makes the result 'uyari', though the counts stand.
    is_durumu(false, mesaj, uyari ? QStringLiteral("uyari") : QStringLiteral("tamam"));
}

} // namespace arayuz::sekme_fatura
