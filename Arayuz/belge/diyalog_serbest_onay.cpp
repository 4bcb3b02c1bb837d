// The free-voucher document correction window (see diyalog_serbest_onay.h).
#include "Arayuz/belge/diyalog_serbest_onay.h"

#include "Altyapi/para.h"
#include "Altyapi/sistem.h"
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace arayuz::diyalog_serbest_onay {

namespace sa = cekirdek::serbest_akis;
namespace st = cekirdek::serbest_tanim;

namespace {
// The end of the sentence for a typed day the calendar lacks ("31.02.2026 diye bir gün yok").
const QString GUN_YOK = QStringLiteral(" diye bir gün yok");

// The result is trimmed, so the isEmpty tests made on it treat a value of blanks like an empty
// one.
QString m(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }

const QString HESAP_IPUCU =
    QStringLiteral("Yalnız bu belgeye ELLE hesap — boşsa hesap TANIMLAR'dan gelir (özel tanım › genel tanım).");

// A manual account of the record's field, else an empty pair.
Hesap elle_hesap(const Json& kayit, const char* alan) {
    // An account that elle_mi does not accept gives the empty pair, and its button then shows
    // BOS_HESAP instead of a code.
    const Json& h = fis_ortak::json_al(kayit, alan);
    if (!st::elle_mi(h)) return {};
    return {m(h, "kod"), m(h, "ad")};
}

// The code alone decides whether an account is present. The trim drops the blank left by a missing
// name: ("770", "") becomes "770".
QString hesap_yazisi(const Hesap& h) {
    return h.first.isEmpty() ? BOS_HESAP : QStringLiteral("%1 %2").arg(h.first, h.second).trimmed();
}

// The empty object is how a removed manual account is expressed. kayit_alanlari sends it when the
// account was set at opening and has been cleared since.
Json hesap_json(const Hesap& h) {
    if (h.first.isEmpty()) return Json::object();
    return Json{{"kod", h.first.toStdString()}, {"ad", h.second.toStdString()}};
}

// The rate as stored, in short form: 20, 1.5.
QString oran_kisa(const Json& v) {
    // Ten significant digits hide the tail of a binary fraction, so 18.000000000000004 is shown as
    // 18.
    if (v.is_number()) return QString::number(v.get<double>(), 'g', 10);
    return fis_ortak::json_metin(v).trimmed();
}

QLabel* satir_etiketi(const QString& metin) {
    auto* l = new QLabel(metin);
    l->setMinimumWidth(96);
    return l;
}

} // namespace

// The list is built on the first call and shared afterwards. Its keys are what the type box stores
// as data, what kayit_alanlari writes to "tur" and what _tur_degisti compares with, so a changed
// key has to be changed there as well.
const QList<QPair<QString, QString>>& TURLER() {
    static const QList<QPair<QString, QString>> l{
        {QStringLiteral("okc_fisi"), QStringLiteral("ÖKC Fişi")}, {QStringLiteral("fatura"), QStringLiteral("Fatura")},
        {QStringLiteral("dekont"), QStringLiteral("Dekont")},     {QStringLiteral("tahsilat"), QStringLiteral("Tahsilat")},
        {QStringLiteral("tediye"), QStringLiteral("Tediye")},     {QStringLiteral("liste"), QStringLiteral("Liste")},
        {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return l;
}

// Turns the typed texts into typed fields and stops at the first refusal, in the order date,
// total, VAT rows, tax number. The caller gets either the complete object or one sentence, not a
// partly filled object.
std::variant<Json, QString> kayit_alanlari(const OnayGirdisi& g) {
    // 1. Date, read as typed: a day the calendar lacks is said so.
    const QString tarih_metni = g.tarih.trimmed();
    // Stays empty when no date was typed, so a blank date is not refused here. A readable one is
    // turned round for storage: 29.07.2026 becomes 2026-07-29.
    QString tarih;
    if (!tarih_metni.isEmpty()) {
        QString sorun;
        if (const std::optional<QDate> gun = altyapi::yazilan_tarih(tarih_metni, &sorun))
            tarih = gun->toString(QStringLiteral("yyyy-MM-dd"));
        else if (sorun.endsWith(GUN_YOK))
            return sorun;
        else
            return QStringLiteral("Tarih çözülemedi — GG.AA.YYYY yazın (örn. 29.07.2026).");
    }
    // 2. Total: an empty one is 0 (the engine's own check then asks for it); a typed one must read.
    double brut = 0;
    if (!g.toplam.trimmed().isEmpty()) {
        const std::optional<double> t = altyapi::yazilan_tutar(g.toplam);
        if (!t) return altyapi::tutar_anlasilamadi(g.toplam);
        brut = altyapi::yuvarla2(*t);
    }
    // 3. VAT rows.
    Json kdv = Json::array();
    for (const auto& [oran_metni, tutar_metni] : g.kdv) {
        const QString o = oran_metni.trimmed();
        // A row without a rate is skipped, even if an amount stands beside it. The window keeps at
        // least one row in the table, so blank rows are ordinary input.
        if (o.isEmpty()) continue;
        bool tamam = false;
        const double oran = QString(o).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
        if (!tamam || !std::isfinite(oran)) return QStringLiteral("KDV oranı sayı olmalı: %1").arg(o);
        Json satir{{"oran", altyapi::yuvarla2(oran)}};
        const QString t = tutar_metni.trimmed();
        // A blank amount leaves the "kdv" key out, which keeps "not given" apart from a typed
        // zero: ("20", "") gives only "oran", while ("20", "0") gives both keys.
        if (!t.isEmpty()) {
            const std::optional<double> tutar = altyapi::yazilan_tutar(t);
            if (!tutar) return altyapi::tutar_anlasilamadi(t);
            satir["kdv"] = altyapi::yuvarla2(*tutar);
        }
        kdv.push_back(std::move(satir));
    }
    // 4. Tax number.
    QString vkn;
    // Only the digits 0 to 9 survive, so "123 456 78 90" becomes 1234567890 and passes as ten
    // digits. A text without digits ends up empty and counts as left blank.
    for (const QChar c : g.vkn)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) vkn += c;
    if (!vkn.isEmpty() && vkn.size() != 10 && vkn.size() != 11)
        return QStringLiteral("VKN 10, TCKN 11 haneli olmalı — boş da bırakabilirsiniz.");
    // 5. The fields.
    Json a = Json::object();
    a["tarih"] = tarih.toStdString();
    a["vkn"] = vkn.toStdString();
    a["tur"] = g.tur.toStdString();
    // The number, and the seller below it, are cut to a maximum length instead of being refused:
    // of a 50-character number the first 40 are kept.
    a["belge_no"] = g.belge_no.trimmed().left(40).toStdString();
    a["satici"] = g.satici.trimmed().left(120).toStdString();
    a["brut"] = brut;
    a["kdv"] = std::move(kdv);
    a["kdv_ayristir"] = g.kdv_ayristir;
    // Whatever is not GELIR is written as "gider", including an empty direction.
    a["yon"] = g.yon == st::GELIR ? "gelir" : "gider";
    // The key is sent only when the code differs from the one at opening, so an absent key means
    // "unchanged". Choosing another account and then the first one again sends nothing; a
    // different name under the same code does not count as a change.
    if (g.hesap.first != g.hesap_ilk.first) {
        a["hesap"] = hesap_json(g.hesap);
        // Choosing a new base account also sends an empty `satir_hesaplari`. Clearing the account
        // leaves that key out.
        if (!g.hesap.first.isEmpty()) a["satir_hesaplari"] = Json::object();
    }
    if (g.karsi.first != g.karsi_ilk.first) a["karsi"] = hesap_json(g.karsi);
    return a;
}

// The document path and the accounts are set before the parts are built, because the left column
// branches on the path and the account buttons take their texts from `hesap` and `karsi`.
SerbestOnayDiyalogu::SerbestOnayDiyalogu(const QString& firma, const Json& kayit_, QWidget* ust)
    : QDialog(ust), kayit(kayit_), firma_(firma) {
    const QString kaynak = m(kayit, "kaynak_dosya");
    setWindowTitle(QStringLiteral("Kayıt — %1").arg(kaynak.isEmpty() ? QStringLiteral("elle") : kaynak));

    // The document: only a file inside the company folder, and only when it exists.
    try {
        belge_yolu = cekirdek::serbest_akis::belge_yolu(firma_, kayit);
    } catch (...) {
        // A failed lookup is treated as a record without a document: the left column shows its
        // note and no open button is made.
        belge_yolu.clear();
    }
    // The `_ilk` copies keep the state at opening and are not changed later; kayit_alanlari
    // compares against them to find out what the user changed.
    hesap = hesap_ilk = elle_hesap(kayit, "hesap");
    karsi = karsi_ilk = elle_hesap(kayit, "karsi");

    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(12, 12, 12, 12);
    yatay->setSpacing(10);

    _belge_sutununu_kur(yatay);

    // ---- Right column: the fields ----
    auto* sag = new QVBoxLayout;
    sag->setSpacing(6);
    // These calls each append to the same column, so their order is the order on screen from top
    // to bottom.
    _alanlari_kur(sag);
    _kdv_kirilimini_kur(sag);
    _hesaplari_kur(sag);
    _not_ve_dugmeleri_kur(sag);
    yatay->addLayout(sag, 1);

    // Opening fills the type box before this, so it never changes the direction or the split.
    connect(tur, &QComboBox::currentIndexChanged, this, &SerbestOnayDiyalogu::_tur_degisti);

    bicim::ekrana_yerlestir(this, QSize(880, 680));
}

// The left column: the document as a picture when it is one, else a note; its open button.
void SerbestOnayDiyalogu::_belge_sutununu_kur(QHBoxLayout* yatay) {
    auto* sol = new QVBoxLayout;
    // The file's ending decides, not its content, and upper or lower case makes no difference.
    const bool gorsel = !belge_yolu.isEmpty() &&
                        std::any_of(sekme_serbest::_RESIM_UZANTILARI.begin(), sekme_serbest::_RESIM_UZANTILARI.end(),
                                    [&](const QString& u) { return belge_yolu.endsWith(u, Qt::CaseInsensitive); });
    if (gorsel) {
        resim_alani = new QScrollArea;
        resim_alani->setWidgetResizable(true);
        resim_alani->setMinimumSize(0, 0);
        // With the ignored size policy and the zero minimum, a tall picture scrolls inside the
        // area instead of pushing the window's size up.
        resim_alani->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        resim = new QLabel;
        resim->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const QPixmap p(belge_yolu);
        // The height follows the width, so an 840 by 1200 picture is shown as 420 by 600. A file
        // that cannot be loaded as a picture leaves the label empty, and the open button below is
        // still offered.
        if (!p.isNull()) resim->setPixmap(p.scaledToWidth(420, Qt::SmoothTransformation));
        resim_alani->setWidget(resim);
        sol->addWidget(resim_alani, 1);
    } else {
        belge_notu = new QLabel(belge_yolu.isEmpty() ? QStringLiteral("Bu kayda bağlı belge yok (elle girilmiş olabilir).")
                                                     : QStringLiteral("Belge önizlemesi yalnız görsellerde gösterilir."));
        belge_notu->setWordWrap(true);
        belge_notu->setObjectName(QStringLiteral("altbaslik"));
        sol->addWidget(belge_notu);
        sol->addStretch(1);
    }
    // Without a document `dugme_ac` stays null. Likewise only one of `resim_alani` and
    // `belge_notu` is created, so code using these pointers has to test them first.
    if (!belge_yolu.isEmpty()) {
        dugme_ac = new QPushButton(QStringLiteral("Belgeyi Aç"));
        dugme_ac->setAutoDefault(false);
        connect(dugme_ac, &QPushButton::clicked, this, &SerbestOnayDiyalogu::belgeyi_ac);
        sol->addWidget(dugme_ac, 0, Qt::AlignLeft);
    }
    yatay->addLayout(sol, 1);
}

// The record's own fields: date, type, number, seller, tax number and total.
void SerbestOnayDiyalogu::_alanlari_kur(QVBoxLayout* sag) {
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(6);
    izgara->setColumnStretch(1, 1);
    int satir = 0;
    // Takes `satir` by reference and advances it, so rows appear in the order of the calls and a
    // new field can be put between two others without renumbering.
    const auto ekle = [&](const QString& etiket, QWidget* w) {
        izgara->addWidget(satir_etiketi(etiket), satir, 0);
        izgara->addWidget(w, satir, 1);
        ++satir;
    };
    tarih = new QLineEdit(sekme_serbest::_tr_tarih(m(kayit, "tarih")));
    tarih->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
    ekle(QStringLiteral("Tarih"), tarih);
    tur = new QComboBox;
    for (const auto& [k, ad] : TURLER()) tur->addItem(ad, k);
    const QString tur_anahtari = m(kayit, "tur").isEmpty() ? QStringLiteral("diger") : m(kayit, "tur");
    // An empty type was mapped to "diger" just above. A key the list does not hold makes findData
    // return -1, which max raises to 0, so the first type is shown.
    tur->setCurrentIndex(std::max(0, tur->findData(tur_anahtari)));
    ekle(QStringLiteral("Tür"), tur);
    belge_no = new QLineEdit(m(kayit, "belge_no"));
    belge_no->setPlaceholderText(QStringLiteral("belgenin kendi numarası — evrak no bu olur"));
    ekle(QStringLiteral("Belge no"), belge_no);
    satici = new QLineEdit(m(kayit, "satici"));
    ekle(QStringLiteral("Satıcı"), satici);
    vkn = new QLineEdit(m(kayit, "vkn"));
    vkn->setPlaceholderText(QStringLiteral("satıcının VKN (10) / TCKN (11) — isteğe bağlı"));
    ekle(QStringLiteral("VKN / TCKN"), vkn);
    const double brut = serbest_fis_aktarim::kayit_brut(kayit);
    // An amount below half a hundredth, such as 0.004, leaves the box empty so that the
    // placeholder is visible. kayit_alanlari reads the empty box back as 0.
    toplam = new QLineEdit(std::abs(brut) < 0.005 ? QString() : bicim::para(brut));
    toplam->setPlaceholderText(QStringLiteral("KDV dahil toplam — 1.234,56"));
    ekle(QStringLiteral("Toplam"), toplam);
    sag->addLayout(izgara);
}

// The VAT split: whether it is split, and the rate rows.
void SerbestOnayDiyalogu::_kdv_kirilimini_kur(QVBoxLayout* sag) {
    ayristir = new QCheckBox(QStringLiteral("KDV ayrıştırılsın (oran başına satır, 191/391 bacağı yazılır)"));
    const Json& ka = fis_ortak::json_al(kayit, "kdv_ayristir");
    // Only a stored false clears the box; a missing or non-boolean value counts as split.
    ayristir->setChecked(!ka.is_boolean() || ka.get<bool>());
    sag->addWidget(ayristir);

    kdv_tablosu = new QTableWidget(0, 2);
    kdv_tablosu->setHorizontalHeaderLabels({QStringLiteral("Oran %"), QStringLiteral("KDV tutarı")});
    kdv_tablosu->verticalHeader()->hide();
    // Unsorted rows stay where they are put, so the two setItem calls below hit the same row and
    // girdi() returns the rates in the order shown.
    kdv_tablosu->setSortingEnabled(false);
    kdv_tablosu->horizontalHeader()->setStretchLastSection(true);
    kdv_tablosu->setMinimumHeight(84);
    kdv_tablosu->setMaximumHeight(120);
    const Json& kdv = fis_ortak::json_al(kayit, "kdv");
    if (kdv.is_array()) {
        for (const Json& e : kdv) {
            const int r = kdv_tablosu->rowCount();
            kdv_tablosu->insertRow(r);
            const Json& o = fis_ortak::json_al(e, "oran");
            const Json& t = fis_ortak::json_al(e, "kdv");
            // A null rate gives a blank cell, and an amount that is not a number does too. If the
            // rate is still blank at saving, kayit_alanlari drops the row.
            kdv_tablosu->setItem(r, 0, new QTableWidgetItem(o.is_null() ? QString() : oran_kisa(o)));
            kdv_tablosu->setItem(r, 1, new QTableWidgetItem(t.is_number() ? bicim::para(t.get<double>()) : QString()));
        }
    }
    // Leaves a row to type into when the record has no rates. Its cells hold no items until they
    // are edited, which girdi() allows for.
    if (kdv_tablosu->rowCount() == 0) kdv_tablosu->insertRow(0);
    sag->addWidget(kdv_tablosu);
    dugme_oran = new QPushButton(QStringLiteral("+ Oran"));
    dugme_oran->setObjectName(QStringLiteral("kucuk"));
    dugme_oran->setAutoDefault(false);
    connect(dugme_oran, &QPushButton::clicked, this, [this] { kdv_tablosu->insertRow(kdv_tablosu->rowCount()); });
    sag->addWidget(dugme_oran, 0, Qt::AlignLeft);
}

// The direction and the accounts chosen by hand.
void SerbestOnayDiyalogu::_hesaplari_kur(QVBoxLayout* sag) {
    auto* izgara2 = new QGridLayout;
    izgara2->setHorizontalSpacing(8);
    izgara2->setVerticalSpacing(6);
    izgara2->setColumnStretch(1, 1);
    yon = new QComboBox;
    // The order of the two entries matters: _tur_degisti and the line that sets the opening value
    // use 0 for GIDER and 1 for GELIR.
    yon->addItem(QStringLiteral("Gider (hesap BORÇ çalışır)"), st::GIDER);
    yon->addItem(QStringLiteral("Gelir (hesap ALACAK çalışır)"), st::GELIR);
    yon->setCurrentIndex(m(kayit, "yon") == st::GELIR ? 1 : 0);
    izgara2->addWidget(satir_etiketi(QStringLiteral("Yön")), 0, 0);
    izgara2->addWidget(yon, 0, 1);
    dugme_hesap = new QPushButton;
    dugme_karsi = new QPushButton;
    for (QPushButton* d : {dugme_hesap, dugme_karsi}) {
        d->setObjectName(QStringLiteral("hesapSec"));
        d->setToolTip(HESAP_IPUCU);
        d->setAutoDefault(false);
    }
    izgara2->addWidget(satir_etiketi(QStringLiteral("Hesap (elle)")), 1, 0);
    izgara2->addWidget(dugme_hesap, 1, 1);
    izgara2->addWidget(satir_etiketi(QStringLiteral("Karşı (elle)")), 2, 0);
    izgara2->addWidget(dugme_karsi, 2, 1);
    sag->addLayout(izgara2);
    // Has to follow the creation of both buttons, since it writes to both.
    _hesap_yazilari();
    connect(dugme_hesap, &QPushButton::clicked, this, [this] { hesap_sec(false); });
    connect(dugme_karsi, &QPushButton::clicked, this, [this] { hesap_sec(true); });
}

// The warning line with the record's problems, and the save and cancel buttons.
void SerbestOnayDiyalogu::_not_ve_dugmeleri_kur(QVBoxLayout* sag) {
    uyari = new QLabel;
    uyari->setObjectName(QStringLiteral("uyari"));
    uyari->setWordWrap(true);
    uyari->hide();
    sag->addWidget(uyari);
    // The problems stored with the record are shown at opening, in the same label that later
    // carries the refusals of a save. Entries that are not text or are blank are left out.
    QStringList sorunlar;
    if (const Json& s = fis_ortak::json_al(kayit, "sorunlar"); s.is_array())
        for (const Json& e : s)
            if (e.is_string() && !fis_ortak::json_metin(e).trimmed().isEmpty()) sorunlar << fis_ortak::json_metin(e).trimmed();
    _not(sorunlar);

    sag->addStretch(1);
    auto* dugmeler = new QHBoxLayout;
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet"));
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    // Enter saves from the input fields. The window's other buttons have auto-default switched
    // off, so none of them takes the key over.
    dugme_kaydet->setDefault(true);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    dugme_vazgec->setAutoDefault(false);
    dugmeler->addWidget(dugme_kaydet);
    dugmeler->addWidget(dugme_vazgec);
    dugmeler->addStretch(1);
    sag->addLayout(dugmeler);
    connect(dugme_kaydet, &QPushButton::clicked, this, &SerbestOnayDiyalogu::kaydet);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the previous message instead of adding to it; an empty list hides the label.
void SerbestOnayDiyalogu::_not(const QStringList& satirlar) {
    uyari->setText(satirlar.join(QLatin1Char('\n')));
    uyari->setVisible(!satirlar.isEmpty());
}

void SerbestOnayDiyalogu::_hesap_yazilari() {
    dugme_hesap->setText(hesap_yazisi(hesap));
    dugme_karsi->setText(hesap_yazisi(karsi));
}

// Collections switch to income and payments to expense, both without a VAT split. Other types
// change nothing, so going from "tahsilat" to "fatura" leaves the direction on income and the
// split off until the user sets them. The preset values remain editable.
void SerbestOnayDiyalogu::_tur_degisti(int i) {
    const QString k = tur->itemData(i).toString();
    if (k == QLatin1String("tahsilat")) {
        yon->setCurrentIndex(1);
        ayristir->setChecked(false);
    } else if (k == QLatin1String("tediye")) {
        yon->setCurrentIndex(0);
        ayristir->setChecked(false);
    }
}

// Copies the texts untouched; trimming and parsing belong to kayit_alanlari, so the window and a
// direct caller of that function go through the same rules.
OnayGirdisi SerbestOnayDiyalogu::girdi() const {
    OnayGirdisi g;
    g.tarih = tarih->text();
    g.tur = tur->currentData().toString();
    g.belge_no = belge_no->text();
    g.satici = satici->text();
    g.vkn = vkn->text();
    g.toplam = toplam->text();
    g.kdv_ayristir = ayristir->isChecked();
    for (int r = 0; r < kdv_tablosu->rowCount(); ++r) {
        // item() returns null for a cell that was never filled, as in rows added with the rate
        // button; such a cell is read as an empty text.
        const QTableWidgetItem* o = kdv_tablosu->item(r, 0);
        const QTableWidgetItem* t = kdv_tablosu->item(r, 1);
        g.kdv << QPair<QString, QString>{o ? o->text() : QString(), t ? t->text() : QString()};
    }
    g.yon = yon->currentData().toString();
    g.hesap = hesap;
    g.hesap_ilk = hesap_ilk;
    g.karsi = karsi;
    g.karsi_ilk = karsi_ilk;
    return g;
}

// Runs the plain checks first, marks the date and total fields, then calls the gate. The window
// closes only when the gate returns no problem and throws nothing.
void SerbestOnayDiyalogu::kaydet() {
    const OnayGirdisi g = girdi();
    const std::variant<Json, QString> sonuc = kayit_alanlari(g);
    // The typed field a refusal comes from is marked beside itself.
    QString tarih_sorunu, toplam_sorunu;
    // The date is the first thing kayit_alanlari checks, so if the date text does not parse, the
    // sentence it returned is the one about the date and can be reused here.
    if (!g.tarih.trimmed().isEmpty() && !altyapi::yazilan_tarih(g.tarih) && std::holds_alternative<QString>(sonuc))
        tarih_sorunu = std::get<QString>(sonuc);
    // The total is tested on its own because the checks stop at the date. With "31.02.2026" and an
    // unreadable total both fields get their sentence, while the warning line shows only the one
    // about the date.
    if (!g.toplam.trimmed().isEmpty() && !altyapi::yazilan_tutar(g.toplam))
        toplam_sorunu = altyapi::tutar_anlasilamadi(g.toplam);
    yazilan_alan::isaretle(tarih, tarih_sorunu);
    yazilan_alan::isaretle(toplam, toplam_sorunu);
    if (const QString* red = std::get_if<QString>(&sonuc)) {
        _not({*red});
        return;
    }
    // A record whose "no" is missing or not a number is passed on as 0.
    const int no = int(fis_ortak::json_al(kayit, "no").is_number() ? fis_ortak::json_al(kayit, "no").get<double>() : 0);
    QStringList sorunlar;
    try {
        // Returned problems and thrown errors end up in the same list, so all of them reach the
        // warning line and keep the window open. A CumleliHata brings its own sentence; other
        // exceptions get one from kullanici_cumlesi.
        sorunlar = sa::kayit_onayla(firma_, no, std::get<Json>(sonuc));
    } catch (const cekirdek::CumleliHata& e) {
        sorunlar = {e.cumle()};
    } catch (...) {
        sorunlar = {cekirdek::hata_metni::kullanici_cumlesi()};
    }
    if (!sorunlar.isEmpty()) {
        _not(sorunlar);
        return;
    }
    accept();
}

void SerbestOnayDiyalogu::hesap_sec(bool karsi_mi) {
    QList<Hesap> secenekler;
    try {
        secenekler = sa::plan_yapraklari(firma_);
    } catch (...) {
        // An unreadable chart is handled like an empty one: the message below asks for the chart
        // to be loaded and the picker is not opened.
        secenekler.clear();
    }
    if (secenekler.isEmpty()) {
        _not({QStringLiteral("Hesap planı okunamadı — Firma Yönetimi'nden hesap planını yükleyin.")});
        return;
    }
    // A reference to the member itself, so the assignments below change `hesap` or `karsi`
    // directly.
    Hesap& h = karsi_mi ? karsi : hesap;
    diyalog_fatura_kural::HesapSecIstegi istek;
    istek.secenekler = secenekler;
    istek.etiket = karsi_mi ? QStringLiteral("Ödemenin karşı bacağı (kasa/banka)") : QStringLiteral("Belgelerin ana hesabı (gider/gelir)");
    istek.sec_metni = QStringLiteral("Bu hesabı seç");
    // Removal is offered only while a manual account is set.
    istek.kaldirilabilir = !h.first.isEmpty();
    const auto cevap = diyalog_fatura_kural::hesap_secici()(istek, this);
    // No answer means the picker was left without a decision, and the account stays as it was.
    if (!cevap) return;
    // Removal takes precedence over a selection. An answer with neither a removal nor a code
    // returns early and changes nothing.
    if (cevap->kaldir)
        h = {};
    else if (!cevap->secim.first.isEmpty())
        h = cevap->secim;
    else
        return;
    // Only the button texts change at this point; the choice reaches the record when kaydet()
    // collects it through girdi().
    _hesap_yazilari();
}

void SerbestOnayDiyalogu::belgeyi_ac() {
    if (belge_yolu.isEmpty()) return;
    try {
        // A false return is turned into an exception so that it takes the same path as a thrown
        // error, and the user gets a sentence built with the document's path.
        if (!altyapi::kabukla_ac(belge_yolu))
            throw std::runtime_error("Belge ilişkili programla açılamadı.");
    } catch (...) {
        _not({cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), belge_yolu)});
    }
}

} // namespace arayuz::diyalog_serbest_onay
