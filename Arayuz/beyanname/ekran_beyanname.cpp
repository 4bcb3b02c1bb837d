// The declaration page: layout, filters, the table with its cell texts, the cards and notes,
// the request buttons and the job state. The row actions are in ekran_beyanname_eylem.cpp.
#include "Arayuz/beyanname/ekran_beyanname.h"

#include "Arayuz/beyanname/parca_gorunum.h"
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace arayuz {

namespace bt = cekirdek::beyanname_takip;
using bt::Json;

namespace {

// The label of the unfiltered choice. The code never compares against this text: the year and
// month items carry 0 as data and the type and period items an empty string, and the readers go by
// that data.
const QString TUMU = QStringLiteral("Tümü");

// Gives a reference, so the record it was read from must outlive the result. Callers chain it, as
// in al(al(k, "dosyalar"), "isyerleri"), and test just the type of the last value.
const Json& al(const Json& j, const char* anahtar) { return json_alani(j, anahtar); }
// Booleans, nulls, arrays and objects give an empty string, which callers read as "not there". The
// integer test comes before is_number because that one accepts integers too, and QString::number
// on a double keeps six significant digits: 1234567890 would turn into 1.23457e+09.
QString metin(const Json& j) {
    if (j.is_string()) return altyapi::qs(j.get<std::string>());
    if (j.is_number_integer()) return QString::number(j.get<long long>());
    if (j.is_number()) return QString::number(j.get<double>());
    return {};
}
QString metin(const Json& j, const char* anahtar) { return metin(al(j, anahtar)); }

// Maps a state to its text colour. A state not named here gives an empty string, and _satir_yaz
// then leaves the cell in the table's own colour instead of building an invalid QColor.
QString durum_rengi(const QString& d) {
    namespace D = bt::durumlar;
    if (d == D::TAMAM) return QString::fromLatin1(bicim::RENK_OK);
    if (d == D::INMEDI || d == D::EKSIK || d == D::VERILMEDI) return QString::fromLatin1(bicim::RENK_UYARI);
    if (d == D::OKUNAMADI) return QString::fromLatin1(bicim::RENK_HATA);
    if (d == D::BEKLENMIYOR || d == D::MUHSGK_YOK) return QString::fromLatin1(bicim::RENK_SOLUK);
    if (d == D::BELIRSIZ) return QString::fromLatin1(bicim::RENK_NOT_PROGRAM);
    return {};
}

QFont kalin10() { return bicim::kalin(10); }

// Column caps and floors of the width pass, by column.
struct Sinir {
    // In pixels. Equal values pin a column, as S_VKN does at 110.
    int tavan, taban;
};
// Built once, on first use. _sutunlari_olcule looks up each visible column except S_SEC with at(),
// so a column added to the table needs an entry here or that lookup throws std::out_of_range.
const std::map<int, Sinir>& SINIRLAR() {
    using E = EkranBeyanname;
    static const std::map<int, Sinir> s{{E::S_SEC, {260, 0}},     {E::S_FIRMA, {260, 0}},   {E::S_VKN, {110, 110}},
                                        {E::S_BEYAN, {260, 80}},  {E::S_DONEM, {130, 84}},  {E::S_PERIYOT, {260, 76}},
                                        {E::S_DURUM, {260, 100}}, {E::S_TAHAKKUK, {130, 110}}, {E::S_TUTAR, {260, 110}},
                                        {E::S_VADE, {260, 95}},   {E::S_DOSYA, {230, 0}}};
    return s;
}

// Falls back to the bare code when the type has no name or an empty one, so the type box and the
// tooltip do not end up blank for an unfamiliar code.
QString tur_gorunen(const QString& kod) {
    const auto& adlar = bt::TUR_ADI();
    const auto it = adlar.find(kod);
    return it == adlar.end() || it->second.isEmpty() ? kod : it->second;
}

// Sets the icon size alone. The icon itself is drawn in _api_dugmesini_yaz, because its colour
// depends on which of the two fetch buttons is the primary one.
QPushButton* ikonlu_dugme(const QString& metin_, QWidget* ust) {
    auto* d = new QPushButton(metin_, ust);
    d->setIconSize(QSize(16, 16));
    return d;
}

} // namespace

// ---- Texts ----

namespace beyanname_metin {

// Turns "2025-03-26" or "2025-03-26T14:05" into "26.03.2025"; text without dashes at positions 4
// and 7 comes back unchanged. The length test must stay first, since indexing a shorter string is
// out of range.
QString _tarih_tr(const QString& iso) {
    if (iso.size() >= 10 && iso[4] == u'-' && iso[7] == u'-')
        return iso.mid(8, 2) + u'.' + iso.mid(5, 2) + u'.' + iso.left(4);
    return iso;
}

// Takes hour and minute from positions 11 to 15, so the separator at position 10 may be a T or a
// space: "2025-03-26T14:05:09" gives "26.03.2025 14:05". Text too short for a time falls back to
// the date alone.
QString _zaman_tr(const QString& iso) {
    if (iso.size() >= 16 && iso[4] == u'-' && iso[7] == u'-') return _tarih_tr(iso) + u' ' + iso.mid(11, 5);
    return _tarih_tr(iso);
}

// Builds one bullet per approved version, shared by the tooltips of the period and the amount
// cells. What follows the dash is chosen in order: the accrual total if there is one, else the
// download error, else a hint that the slip has not arrived.
QString _surum_metni(const Json& kayit) {
    QStringList satirlar;
    for (const bt::Surum& s : bt::surumler(kayit)) {
        QString son;
        const Json& toplam = al(s.tahakkuk, "toplam");
        // Tests the type, not the value, so a slip whose total is 0 still prints as an amount and
        // is not reported as missing.
        if (toplam.is_number()) {
            son = bicim::para(toplam.get<double>()) + QStringLiteral(" TL");
            if (const QString v = metin(s.tahakkuk, "vade"); !v.isEmpty())
                son += QStringLiteral(" (vade %1)").arg(_tarih_tr(v));
        } else if (!s.indirme_hatasi.isEmpty()) {
            son = QStringLiteral("inmedi — %1").arg(s.indirme_hatasi);
        } else {
            son = QStringLiteral("tahakkuk henüz inmedi — 'Velon'dan Al'");
        }
        // The three texts go into a single arg call, which fills the places in one pass; with
        // chained calls a "%2" inside an error text would be taken for a placeholder.
        satirlar << QStringLiteral("• %1 · %2 — %3")
                        .arg(s.etiket.isEmpty() ? QStringLiteral("Beyan") : s.etiket, _zaman_tr(s.zaman), son);
    }
    return satirlar.join(u'\n');
}

// Keeps the part of the label before the first " · ", shortens the SGK wording and raises the
// first letter: "SGK tahakkuku · 2" becomes "Tahakkuk.pdf".
QString _pdf_adi(const QString& etiket) {
    QString ad = etiket.section(QStringLiteral(" · "), 0, 0);
    ad.replace(QStringLiteral("SGK tahakkuku"), QStringLiteral("Tahakkuk"));
    // The test is needed because an empty label, or one that starts with the separator, leaves no
    // first character to raise.
    if (!ad.isEmpty()) ad[0] = ad[0].toUpper();
    return ad + QStringLiteral(".pdf");
}

// The text of the files cell. The state decides first, then whether a file is present, and last
// the source of the files, which adds a prefix. The names are gathered up front but are used only
// if the state does not settle the text.
QString _dosya_metni(const bt::ListeSatiri& s, std::optional<bool> ebeyan_bilgisi) {
    QStringList adlar;
    for (const bt::BelgeSatiri& b : s.dosyalar) {
        if (!b.var) continue;
        QString ad = _pdf_adi(b.etiket);
        // Cuts the ".pdf" that _pdf_adi has just added, so the two must change together.
        ad.chop(4);
        // Labels that differ only after their first " · " shorten to the same name; the test shows
        // that name once.
        if (!adlar.contains(ad)) adlar << ad;
    }
    // Tested ahead of the TURETILMIS set, so this state keeps its own words instead of the bare
    // dash given to derived rows.
    if (s.durum == bt::durumlar::VERILMEDI) return QStringLiteral("— verilmedi");
    if (bt::TURETILMIS().contains(s.durum)) return QStringLiteral("—");
    // The cell takes the short form of the reason; _dosya_ipucu and _durum_ipucu take the long
    // form from the same call, so cell and tooltips agree.
    if (adlar.isEmpty()) return bt::inmeme_sebebi(s.kayit, ebeyan_bilgisi).kisa;
    const QString kaynak = metin(s.kayit, "dosya_kaynagi");
    const QString liste = adlar.join(QStringLiteral(" · "));
    if (kaynak == QLatin1String("e-Beyanname")) return QStringLiteral("⬇ (e-Beyanname) ") + liste;
    if (kaynak == QLatin1String("e-Beyan API")) return QStringLiteral("⬇ (e-Beyan) ") + liste;
    return QStringLiteral("⬇ ") + liste;
}

// Unlike the cell, the tooltip names the missing files too: a document with an empty path is
// listed as "inmedi", the others with their full path.
QString _dosya_ipucu(const bt::ListeSatiri& s, std::optional<bool> ebeyan_bilgisi) {
    QStringList satirlar{QStringLiteral("Tıklayın: PDF'i indir")};
    for (const bt::BelgeSatiri& b : s.dosyalar)
        satirlar << QStringLiteral("%1: %2").arg(b.etiket, b.yol.isEmpty() ? QStringLiteral("inmedi") : b.yol);
    const QString kaynak = metin(s.kayit, "dosya_kaynagi");
    if (kaynak == QLatin1String("e-Beyanname")) {
        // The time of the attempt is added only if the record holds one; otherwise the sentence
        // closes without it.
        const QString denendi = metin(s.kayit, "ebeyan_denendi");
        satirlar << QStringLiteral("Velon'dan inmedi — GİB e-Beyanname'den alındı%1.")
                        .arg(denendi.isEmpty() ? QString() : QStringLiteral(" · ") + _zaman_tr(denendi));
    } else if (kaynak == QLatin1String("e-Beyan API")) {
        satirlar << QStringLiteral("GİB e-Beyan servisinden (API anahtarıyla, güvenlik kodu olmadan) alındı.");
    }
    // An incomplete row can have some files and still lack others, so the long reason is added
    // below the file list and does not replace it.
    if (s.durum == bt::durumlar::INMEDI || s.durum == bt::durumlar::EKSIK)
        satirlar << bt::inmeme_sebebi(s.kayit, ebeyan_bilgisi).uzun;
    return satirlar.join(u'\n');
}

// Explains the state of a row. The last return is the general hint for a state that none of the
// tests above names, so a new state gets a text even before it has one of its own.
QString _durum_ipucu(const bt::ListeSatiri& s, std::optional<bool> ebeyan_bilgisi) {
    namespace D = bt::durumlar;
    const QString& d = s.durum;
    if (d == D::VERILMEDI)
        return QStringLiteral("Bu dönemde Velon'da bu türden ONAYLI beyannamesi yok. Yeni verildiyse 'Velon'dan Al' "
                              "ile listeyi tazeleyin.");
    // The period and the last day come from the row itself, with the date put into day.month.year
    // by _tarih_tr.
    if (d == D::BEKLENMIYOR)
        return QStringLiteral("3 aylık MUHSGK veren firma — bu ay beyanname beklenmez. %1 dönemi çeyrek sonunda "
                              "verilir, son gün %2.")
            .arg(metin(s.kayit, "donem"), _tarih_tr(s.vade));
    if (d == D::BELIRSIZ)
        return QStringLiteral("Bu firmanın MUHSGK periyodu bilinmiyor (SGK işyeri yok, Velon'da geçmiş MUHSGK'sı "
                              "yok). Sağ tık → MUHSGK periyodu: Aylık · 3 Aylık · MUHSGK vermez.");
    if (d == D::MUHSGK_YOK)
        return QStringLiteral("'MUHSGK vermez' diye işaretli — listede yalnız 'Eski müşterileri de göster' açıkken "
                              "görünür.");
    if (d == D::INMEDI || d == D::EKSIK) return bt::inmeme_sebebi(s.kayit, ebeyan_bilgisi).uzun;
    if (d == D::OKUNAMADI) {
        // Prefers the error stored with the accrual record and uses the fixed sentence when none
        // was stored.
        const QString h = metin(al(s.kayit, "tahakkuk"), "hata");
        return h.isEmpty() ? QStringLiteral("Tutar okunamadı.") : h;
    }
    if (d == D::TAMAM) return QStringLiteral("Bütün dosyalar klasörde; ödenecek tutar fişten okundu.");
    return QStringLiteral("Dosyalar inmedi ya da eksik — 'İnmeyenleri İndir' ile indirin.");
}

// Shares the width left over by the other columns between the company and the files column.
// Viewport 1200 and fixed 700 leave 500, so the company gets min(460, 250, 300) = 250. With 1300
// left the cap of 460 applies; with 200 left the result is the floor of 200, even though that
// pushes the table wider than its viewport.
int firma_genisligi(int gorunum, int sabit) {
    const int kalan = gorunum - sabit;
    return std::max(200, std::min({460, kalan / 2, kalan - 200}));
}

// ---- Sortable text item ----

_MetinOge::_MetinOge(const QString& m) : QTableWidgetItem(m), anahtar_(cekirdek::firma::arama_anahtari(m)) {}

// Renews the sort key along with the text. QTableWidgetItem::setText is not virtual, so a call
// through a base pointer would change the text and leave the old key behind.
void _MetinOge::setText(const QString& m) {
    QTableWidgetItem::setText(m);
    anahtar_ = cekirdek::firma::arama_anahtari(m);
}

// Compares the stored search keys, so a sort does not have to normalise both names at each
// comparison. An item of another type has no such key, and the base comparison takes over.
bool _MetinOge::operator<(const QTableWidgetItem& diger) const {
    if (const auto* o = dynamic_cast<const _MetinOge*>(&diger)) return anahtar_ < o->anahtar_;
    return QTableWidgetItem::operator<(diger);
}

} // namespace beyanname_metin

// ---- The page ----

const QString EkranBeyanname::YARDIM = QStringLiteral(
    "Velon'un GİB Beyanname Takibi ekranındaki ONAYLANMIŞ beyannameler listelenir (cari yılın bütün müşterileri). "
    "'Velon'dan Al' SEÇİLİ AYIN listesini getirir ve — ayar açıksa — o ayın inmemiş dosyalarını indirir; ay 'Tümü' "
    "ise yalnız yılın listesi alınır.\n\n"
    "DURUM dosya durumudur: Tamam = beyanname + tahakkuk (SGK satırında SGK tahakkuku + hizmet listesi) klasörde; "
    "İnmedi / Eksik dosya = bekleyen iş; Okunamadı = dosya indi ama tahakkuk fişinden tutar okunamadı.\n\n"
    "ÖDENECEK tahakkuk fişinin TOPLAM satırıdır; fişte yoksa boş kalır, sıfır yazılmaz. SGK tahakkuku ayrı satırdır "
    "(BEYAN: SGK).\n\n"
    "Dosyalar seçilen klasörde yıl \\ ay \\ tür düzeninde durur (Ayarlar › Ofis İşlemleri). DOSYALAR hücresine tık ya "
    "da satıra çift tık PDF'i indirir; sağ tık dosyayı açar.\n\n"
    "Velon'dan inmeyen beyannameler e-Beyanname'den KENDİLİĞİNDEN alınır (Ayarlar › Ofis İşlemleri › e-Beyanname "
    "bilgileri gerekir; GİB güvenlik kodu sorulur). Böyle inen dosyanın başında '(e-Beyanname)' yazar. İnmeyen "
    "satırın sebebi DOSYALAR hücresinde ve ipucunda yazar. SGK tahakkuku yalnız Velon'dan gelir.");

// Builds the widgets and wires them but loads no data; yenile does that. The filter signals are
// connected after the builders have run, because adding the first item to kutu_periyot already
// changes its index and would start _suz before the table and the cards exist.
EkranBeyanname::EkranBeyanname(QWidget* ust) : QWidget(ust), havuz(Json::object()) {
    setObjectName(QStringLiteral("ekran_beyanname"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(20, 16, 20, 14);
    dikey->setSpacing(10);
    // From the top: header band, filter box, cards, job strip, table, bottom row.
    QFrame* serit = _baslik_bandi_kur(dikey);
    _suzgec_kur(dikey);
    _kartlari_kur(dikey);
    _is_seridi_kur(dikey);
    _tablo_kur(dikey);
    _alt_satir_kur(dikey);

    // Every box change and search edit runs the filter pass.
    for (QComboBox* k : {kutu_yil, kutu_ay, kutu_tur, kutu_periyot, kutu_gorunum})
        connect(k, &QComboBox::currentIndexChanged, this, [this] { _suz(); });
    connect(arama, &QLineEdit::textChanged, this, [this] { _suz(); });

    bicim::daraltilabilir({serit, baslik, altbaslik, not_sol});
    // The MUHSGK period controls stay out of sight until _suz finds that type selected. The list
    // type is spelled out because the three pointers have different classes and a bare brace list
    // could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{etiket_periyot, kutu_periyot, dugme_periyot}) w->hide();
}

// The header band: back button, icon, title and subtitle, the fetch and download buttons.
QFrame* EkranBeyanname::_baslik_bandi_kur(QVBoxLayout* dikey) {
    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("kapanisSerit"));
    auto* serit_satir = new QHBoxLayout(serit);
    serit_satir->setContentsMargins(14, 10, 14, 10);
    serit_satir->setSpacing(12);
    dugme_geri = new QPushButton(QStringLiteral("‹ Ana Sayfa"), serit);
    // Starts hidden. A click merely emits geri_istendi, so leaving the page is up to the receiver.
    dugme_geri->hide();
    connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    auto* simge = new QLabel(serit);
    simge->setFixedSize(28, 28);
    simge->setPixmap(bicim::font_ikon(0xEADF, 16).pixmap(28, 28));
    auto* baslik_sutun = new QVBoxLayout;
    baslik_sutun->setSpacing(0);
    baslik = new QLabel(cekirdek::modul_adlari::BEYANNAME_TAKIBI.toString(), serit);
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    // Starts empty; yenile writes the time of the last fetch into it.
    altbaslik = new bicim::EtiketDar({}, serit);
    altbaslik->setObjectName(QStringLiteral("altbaslik"));
    baslik_sutun->addWidget(baslik);
    baslik_sutun->addWidget(altbaslik);
    dugme_api = ikonlu_dugme(QStringLiteral("GİB e-Beyan'dan Al"), serit);
    // Hidden until _api_dugmesini_yaz finds the e-Beyan service switched on.
    dugme_api->hide();
    dugme_velon = ikonlu_dugme(QStringLiteral("Velon'dan Al"), serit);
    // The name selects the primary style. _api_dugmesini_yaz hands it to dugme_api whenever that
    // service can be used, so this is just the starting state.
    dugme_velon->setObjectName(QStringLiteral("birincil"));
    dugme_tumu = new QPushButton(QStringLiteral("İnmeyenleri İndir"), serit);
    dugme_tumu->setToolTip(QStringLiteral("Ekranda GÖRÜNEN (seçili dönem/tür) listede dosyası inmemiş ya da eksik olan "
                                          "beyannamelerin dosyalarını indirir."));
    dugme_secili = new QPushButton(QStringLiteral("Seçilenleri İndir"), serit);
    dugme_secili->setToolTip(QStringLiteral("Tik koyduğunuz satırların dosyalarını indirir (inmiş olsa da yeniden)."));
    // _dugmeleri_tazele shows it once at least one row is ticked.
    dugme_secili->hide();
    serit_satir->addWidget(dugme_geri);
    serit_satir->addWidget(simge, 0, Qt::AlignTop);
    // The title column takes the spare width, which keeps the request buttons at the right edge.
    serit_satir->addLayout(baslik_sutun, 1);
    for (QPushButton* d : {dugme_api, dugme_velon, dugme_tumu, dugme_secili}) serit_satir->addWidget(d);
    connect(dugme_velon, &QPushButton::clicked, this, [this] { velon_al(); });
    connect(dugme_api, &QPushButton::clicked, this, [this] { api_al(); });
    connect(dugme_tumu, &QPushButton::clicked, this, [this] { tumunu_indir(); });
    connect(dugme_secili, &QPushButton::clicked, this, [this] { secilenleri_indir(); });
    dikey->addWidget(serit);
    return serit;
}

// The filter box: period, declaration type and MUHSGK period; search, view, export, folder, settings.
void EkranBeyanname::_suzgec_kur(QVBoxLayout* dikey) {
    auto* suzgec = new QVBoxLayout;
    suzgec->setSpacing(6);
    suzgec->setContentsMargins(2, 0, 2, 0);
    auto* satir1 = new QHBoxLayout;
    satir1->setSpacing(8);
    const auto etiket = [this](const QString& m) {
        auto* e = new QLabel(m, this);
        e->setObjectName(QStringLiteral("altbaslik"));
        return e;
    };
    kutu_yil = new QComboBox(this);
    kutu_yil->setToolTip(QStringLiteral("Beyanname dönemi yılı"));
    kutu_ay = new QComboBox(this);
    kutu_ay->setToolTip(QStringLiteral("Dönem ayı — üç aylık/yıllık beyannameler dönemin son ayında görünür"));
    kutu_tur = new QComboBox(this);
    kutu_tur->setToolTip(QStringLiteral("Beyanname türü — Velon'un listelediği kodlar (KDV · Muhtasar · SGK · Geçici …). "
                                        "Henüz alınmamış türde liste boş kalır."));
    // The width follows the minimum of 14 characters set below instead of the longest type name,
    // so one long name cannot stretch the whole filter row.
    kutu_tur->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kutu_tur->setMinimumContentsLength(14);
    etiket_periyot = etiket(QStringLiteral("Periyot"));
    kutu_periyot = new QComboBox(this);
    // The second argument is what _suz passes to bt::liste. The shown texts may be reworded
    // freely, but the codes have to stay the ones that function knows.
    kutu_periyot->addItem(TUMU, QString());
    kutu_periyot->addItem(QStringLiteral("Aylık"), QStringLiteral("aylik"));
    kutu_periyot->addItem(QStringLiteral("3 Aylık"), QStringLiteral("uc_aylik"));
    kutu_periyot->addItem(QStringLiteral("Periyot seçilmemiş"), QStringLiteral("bilinmiyor"));
    kutu_periyot->addItem(QStringLiteral("MUHSGK vermez"), QStringLiteral("vermez"));
    kutu_periyot->setToolTip(QStringLiteral("MUHSGK periyoduna göre süz — 'Periyot seçilmemiş' işaretlenecek firmaları "
                                            "getirir."));
    dugme_periyot = new QPushButton(QStringLiteral("Toplu İşaretle ▾"), this);
    dugme_periyot->setObjectName(QStringLiteral("birincil"));
    dugme_periyot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    satir1->addWidget(etiket(QStringLiteral("Dönem")));
    satir1->addWidget(kutu_yil);
    satir1->addWidget(kutu_ay);
    satir1->addSpacing(10);
    satir1->addWidget(etiket(QStringLiteral("Beyanname")));
    satir1->addWidget(kutu_tur);
    satir1->addSpacing(10);
    satir1->addWidget(etiket_periyot);
    satir1->addWidget(kutu_periyot);
    satir1->addWidget(dugme_periyot);
    satir1->addStretch(1);
    suzgec->addLayout(satir1);

    auto* satir2 = new QHBoxLayout;
    satir2->setSpacing(8);
    arama = new QLineEdit(this);
    arama->setPlaceholderText(QStringLiteral("Firma adı ya da VKN ara…"));
    arama->setClearButtonEnabled(true);
    arama->setMinimumWidth(180);
    arama->setMaximumWidth(360);
    arama->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    kutu_gorunum = parca_gorunum::gorunum_kutusu(this);
    dugme_excel = new QPushButton(QStringLiteral("Excel'e Aktar…"), this);
    dugme_excel->setToolTip(QStringLiteral("Görünen satırları Excel'e yazar (Velon şablonu değil, kontrol dökümü)."));
    dugme_klasor = new QPushButton(QStringLiteral("Klasörü Aç"), this);
    dugme_klasor->setToolTip(QStringLiteral("Beyanname dosyalarının klasörünü Gezgin'de açar."));
    dugme_ayarlar = new QPushButton(QStringLiteral("Ayarlar…"), this);
    dugme_ayarlar->setToolTip(QStringLiteral("Beyanname klasörü · otomatik alma sıklığı (Ayarlar › Ofis İşlemleri)"));
    soru = bicim::soru_balonu(YARDIM, this);
    satir2->addWidget(arama, 1);
    satir2->addWidget(kutu_gorunum);
    satir2->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{dugme_excel, dugme_klasor, dugme_ayarlar, soru}) satir2->addWidget(w);
    suzgec->addLayout(satir2);
    dikey->addLayout(suzgec);
    connect(dugme_excel, &QPushButton::clicked, this, [this] { excel_aktar(); });
    connect(dugme_klasor, &QPushButton::clicked, this, [this] { _klasoru_ac(); });
    connect(dugme_ayarlar, &QPushButton::clicked, this, [this] { Q_EMIT ayarlar_istendi(); });
    // The menu is asked for anew at each click, so it can follow the rows shown or selected at
    // that moment. It opens at the lower left corner of the button.
    connect(dugme_periyot, &QPushButton::clicked, this, [this] {
        QMenu* m = _periyot_dugme_menusu(this);
        _menu_ac(m, dugme_periyot->mapToGlobal(dugme_periyot->rect().bottomLeft()));
    });
}

// The cards of the figures above the table.
void EkranBeyanname::_kartlari_kur(QVBoxLayout* dikey) {
    kart_alani = new QWidget(this);
    kart_alani->setObjectName(QStringLiteral("kart_alani"));
    bicim::daraltilabilir({kart_alani});
    kart_satiri = new QGridLayout(kart_alani);
    kart_satiri->setContentsMargins(0, 0, 0, 0);
    kart_satiri->setSpacing(8);
    // The order here is the order on screen. Each key that _kartlari_yaz writes must be present:
    // it finds cards with operator[], which for an unknown key would make a card without widgets.
    const QList<std::tuple<QString, QString, char32_t>> kart_tanimi{
        {QStringLiteral("musteri"), QStringLiteral("Müşteri"), 0xE77B},
        {QStringLiteral("satir"), QStringLiteral("Beyanname + SGK"), 0xEADF},
        {QStringLiteral("tamam"), QStringLiteral("Dosyaları indi"), 0xE930},
        {QStringLiteral("bekleyen"), QStringLiteral("İnmedi / eksik"), 0xE7BA},
        {QStringLiteral("verilmedi"), QStringLiteral("Verilmedi"), 0xE7BA},
        {QStringLiteral("belirsiz"), QStringLiteral("Periyot seçin"), 0xE70F},
        {QStringLiteral("okunamadi"), QStringLiteral("Okunamadı"), 0xE783},
        {QStringLiteral("toplam"), QStringLiteral("Ödenecek toplam"), 0xE9D9}};
    int sutun = 0;
    for (const auto& [anahtar, ad, kod] : kart_tanimi) {
        Kart k;
        k.cerceve = new QFrame(this);
        k.cerceve->setObjectName(QStringLiteral("kart"));
        k.cerceve->setMinimumWidth(0);
        // Ignored drops the card's size hint from the width calculation, so eight cards do not
        // force a minimum width on the window; _kartlari_diz decides how many stand side by side.
        k.cerceve->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* kl = new QHBoxLayout(k.cerceve);
        kl->setContentsMargins(12, 8, 12, 8);
        kl->setSpacing(10);
        auto* ikon = new QLabel(k.cerceve);
        ikon->setFixedSize(20, 20);
        ikon->setPixmap(bicim::font_ikon(kod, 12, QColor(QString::fromLatin1(bicim::RENK_SOLUK))).pixmap(20, 20));
        auto* ks = new QVBoxLayout;
        ks->setSpacing(2);
        k.baslik = new QLabel(ad, k.cerceve);
        k.baslik->setObjectName(QStringLiteral("kartBaslik"));
        // A narrow card wraps its label rather than clipping it or widening the window.
        k.baslik->setWordWrap(true);
        k.baslik->setMinimumWidth(0);
        k.baslik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        k.deger = new QLabel(QStringLiteral("—"), k.cerceve);
        k.deger->setObjectName(QStringLiteral("kartDeger"));
        k.deger->setFont(bicim::kalin(14));
        ks->addWidget(k.baslik);
        ks->addWidget(k.deger);
        kl->addWidget(ikon, 0, Qt::AlignTop);
        kl->addLayout(ks, 1);
        // All cards start in a single row; the first show or resize of kart_alani lets
        // _kartlari_diz spread them.
        kart_satiri->addWidget(k.cerceve, 0, sutun++);
        // Shown by _kartlari_yaz once a company without a known period is in the list.
        if (anahtar == QLatin1String("belirsiz")) k.cerceve->hide();
        kartlar[anahtar] = k;
        // Holds the display order apart from the map, whose own order need not be that of the
        // definitions.
        _kart_sirasi << anahtar;
    }
    // Brings the resize and show events of the card area to eventFilter, which calls
    // _kartlari_diz.
    kart_alani->installEventFilter(this);
    dikey->addWidget(kart_alani);
}

// The cards in as many columns as hold each card's longest title word and its figure whole, the
// columns sharing the width; the cards that do not fit in one row go on to a second (a page as
// narrow as a small laptop's).
void EkranBeyanname::_kartlari_diz() {
    if (!kart_alani) return;
    QList<QFrame*> gorunen;
    int gereken = 0;
    for (const QString& a : std::as_const(_kart_sirasi)) {
        const Kart& k = kartlar[a];
        // isHidden is true for a card hidden on purpose, while isVisible would also be false for
        // the others as long as the page itself is not on screen, and nothing would be measured.
        if (k.cerceve->isHidden()) continue;
        gorunen << k.cerceve;
        // Applies the style sheet to the frame and its children first, so the fonts and margins
        // read below are the final ones.
        k.cerceve->ensurePolished();
        // The title wraps between words, so its widest single word, not the whole title, sets the
        // width it needs.
        int kelime = 0;
        for (const QString& w : k.baslik->text().split(u' ', Qt::SkipEmptyParts))
            kelime = std::max(kelime, k.baslik->fontMetrics().horizontalAdvance(w));
        // The figure is a label that does not wrap, so its full text width counts.
        const int deger = k.deger->fontMetrics().horizontalAdvance(k.deger->text());
        const QMargins m = k.cerceve->contentsMargins() + k.cerceve->layout()->contentsMargins();
        // The icon (20 px) and its spacing beside the column of the title and the figure.
        gereken = std::max(gereken, m.left() + m.right() + 20 + k.cerceve->layout()->spacing() + std::max(kelime, deger) + 4);
    }
    const int n = int(gorunen.size());
    if (n == 0) return;
    const int bosluk = kart_satiri->horizontalSpacing();
    const int en = kart_alani->width();
    // Starts with all shown cards in one row and drops columns until the widest need fits, but not
    // below one. Example: 7 cards needing 150 px with a gap of 8 in 900 px. Seven take 1098 and
    // six take 940, five take 782 and fit. That means 2 rows, and evening them out gives (7 + 1) /
    // 2 = 4 columns.
    int sutun = n;
    while (sutun > 1 && sutun * gereken + (sutun - 1) * bosluk > en) --sutun;
    // As even as the rows allow: seven cards in two rows take four columns, not six and one.
    const int satir = (n + sutun - 1) / sutun;
    sutun = (n + satir - 1) / satir;
    // Checks whether the shown cards already sit in their computed cells. Resizing brings many
    // events, and most need no change, so the grid is taken apart only when a card really has to
    // move.
    bool ayni = true;
    for (int i = 0; i < n && ayni; ++i) {
        int r = -1, c = -1, rs = 0, cs = 0;
        const int yer = kart_satiri->indexOf(gorunen[i]);
        // A card that is not in the grid has no position to read, and that alone calls for a new
        // arrangement.
        if (yer < 0) {
            ayni = false;
            break;
        }
        kart_satiri->getItemPosition(yer, &r, &c, &rs, &cs);
        ayni = r == i / sutun && c == i % sutun;
    }
    if (ayni) return;
    // Takes hidden cards out as well, so that none keeps a cell that a shown card is about to get.
    // removeWidget leaves the frame alive as a child of its parent.
    for (const QString& a : std::as_const(_kart_sirasi)) kart_satiri->removeWidget(kartlar[a].cerceve);
    for (int i = 0; i < n; ++i) kart_satiri->addWidget(gorunen[i], i / sutun, i % sutun);
    // Hidden cards keep their place after the shown ones, out of the columns' count.
    int sonra = n;
    // The comma ties the increment to the body of the if, so sonra moves on only after a hidden
    // card has been placed.
    for (const QString& a : std::as_const(_kart_sirasi))
        if (kartlar[a].cerceve->isHidden()) kart_satiri->addWidget(kartlar[a].cerceve, sonra / sutun, sonra % sutun), ++sonra;
    // QGridLayout keeps old stretch values and does not shrink its column count. Going from eight
    // columns to four, columns 4 to 7 must be set back to 0 or they would go on taking width while
    // empty.
    for (int c = 0; c < std::max(kart_satiri->columnCount(), int(_kart_sirasi.size())); ++c)
        kart_satiri->setColumnStretch(c, c < sutun ? 1 : 0);
}

// The job strip with its stop button.
void EkranBeyanname::_is_seridi_kur(QVBoxLayout* dikey) {
    is_kutusu = new IlerlemeSeridi(this);
    is_kutusu->setObjectName(QStringLiteral("isGrubu"));
    // A second pointer to the strip's own button. That button stops a running job and closes the
    // result afterwards; _durdur_tiklandi tells the two apart by _calisiyor.
    dugme_durdur = is_kutusu->dugme_durdur;
    connect(dugme_durdur, &QPushButton::clicked, this, [this] { _durdur_tiklandi(); });
    dikey->addWidget(is_kutusu);
}

// The table and what clicks, ticks and the selection do.
void EkranBeyanname::_tablo_kur(QVBoxLayout* dikey) {
    // The header labels go by position while cells are written through the S_ constants, so the
    // number of columns, the label order and those constants must be changed together.
    tablo = new QTableWidget(0, 11, this);
    tablo->setHorizontalHeaderLabels({QString(), QStringLiteral("FİRMA"), QStringLiteral("VKN"), QStringLiteral("BEYAN"),
                                      QStringLiteral("DÖNEM"), QStringLiteral("PERİYOT"), QStringLiteral("DURUM"),
                                      QStringLiteral("TAHAKKUK"), QStringLiteral("ÖDENECEK"), QStringLiteral("VADE"),
                                      QStringLiteral("DOSYALAR")});
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setAlternatingRowColors(true);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tablo->horizontalHeader()->setStretchLastSection(true);
    tablo->setSortingEnabled(true);
    // Marks no column as sorted, so the rows keep the order of satirlar until the user clicks a
    // header.
    tablo->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The period means something for MUHSGK alone; _suz shows the column while that type is
    // selected.
    tablo->setColumnHidden(S_PERIYOT, true);
    tablo->setWordWrap(false);
    bicim::kaydirmali_daralt({tablo});
    // The viewport's resize events let eventFilter refit the company column.
    tablo->viewport()->installEventFilter(this);
    connect(tablo, &QTableWidget::cellClicked, this, &EkranBeyanname::_hucre_tiklandi);
    connect(tablo, &QTableWidget::cellDoubleClicked, this, &EkranBeyanname::_cift_tik);
    connect(tablo, &QTableWidget::customContextMenuRequested, this, &EkranBeyanname::_sag_tik);
    connect(tablo, &QTableWidget::itemSelectionChanged, this, [this] { _dugmeleri_tazele(); });
    // itemChanged fires for each cell the fill writes, hence the test of _dolduruluyor. Outside
    // the fill only a change in the tick column matters to the button counts.
    connect(tablo, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* oge) {
        if (!_dolduruluyor && oge && oge->column() == S_SEC) _dugmeleri_tazele();
    });
    dikey->addWidget(tablo, 1);
}

// The bottom row: the notes and the hide buttons.
void EkranBeyanname::_alt_satir_kur(QVBoxLayout* dikey) {
    auto* alt = new QHBoxLayout;
    alt->setSpacing(10);
    not_sol = new bicim::EtiketDar({}, this);
    not_sol->setObjectName(QStringLiteral("altbaslik"));
    not_sag = new QLabel(this);
    not_sag->setObjectName(QStringLiteral("altbaslik"));
    dugme_gizle = new QPushButton(QStringLiteral("Seçilenleri Gizle"), this);
    dugme_gizle->setObjectName(QStringLiteral("kucuk"));
    dugme_gizle->setToolTip(QStringLiteral("Tik koyduğunuz satırların firmalarını BU ekranda gizler (veri silinmez). Geri "
                                           "getirmek: Görünüm › + Gizlenenler, sağ tık › Göster."));
    dugme_gizle->hide();
    dugme_eski = new QPushButton(QStringLiteral("Eski müşterileri gizle"), this);
    dugme_eski->setObjectName(QStringLiteral("kucuk"));
    dugme_eski->setToolTip(QStringLiteral("Bu yılın Velon müşteri listesinde olmayan firmaları BU ekranda gizler (veri "
                                          "silinmez). Geri getirmek: Görünüm › + Gizlenenler."));
    dugme_eski->hide();
    alt->addWidget(not_sol, 1);
    alt->addWidget(not_sag);
    alt->addWidget(dugme_gizle);
    alt->addWidget(dugme_eski);
    dikey->addLayout(alt);
    // Copies the rows before passing them on. The pointers from _secili_firmalar lead into
    // satirlar and would dangle once _suz assigns a new list to it.
    connect(dugme_gizle, &QPushButton::clicked, this, [this] {
        QList<bt::ListeSatiri> l;
        for (const bt::ListeSatiri* s : _secili_firmalar()) l << *s;
        gizle(l, {cekirdek::ofis_firmalar::BEYANNAME});
    });
    connect(dugme_eski, &QPushButton::clicked, this, [this] { eskileri_gizle(); });
}

QString EkranBeyanname::klasor() const { return bt::beyanname_klasoru(kok); }

// Finds the data behind a table row. Sorting moves the table rows but not satirlar, so the row
// number itself is no index; the tick cell carries the index in Qt::UserRole. Gives null for a row
// out of range, a missing cell or a bad index, and the pointer lasts until satirlar is next
// replaced.
const bt::ListeSatiri* EkranBeyanname::satir(int r) const {
    if (r < 0 || r >= tablo->rowCount()) return nullptr;
    const QTableWidgetItem* oge = tablo->item(r, S_SEC);
    if (!oge) return nullptr;
    bool tamam = false;
    const int i = oge->data(Qt::UserRole).toInt(&tamam);
    if (!tamam || i < 0 || i >= satirlar.size()) return nullptr;
    return &satirlar[i];
}

// The view box has no data until it is filled, and the default view stands in until then.
QString EkranBeyanname::_gorunum() const {
    const QString g = kutu_gorunum->currentData().toString();
    return g.isEmpty() ? bt::GORUNUM_ETKIN : g;
}

// Reloads the page from its stores: the pool, the companies and the login state first, then the
// boxes, which are filled from the pool, and last the rows, which depend on the boxes. Call it
// when the stored data has changed; a mere filter change needs just _suz.
void EkranBeyanname::yenile() {
    const bicim::bekleme_imleci imlec;
    havuz = bt::havuz_oku(bt::havuz_yolu(kok));
    firmalar = bt::programdaki_firmalar();
    // Three outcomes are kept apart: login details present, absent, or unknown because reading
    // failed. A failed read leaves the optional empty and does not stop the page from loading; the
    // reason texts receive it in that form.
    try {
        cekirdek::musteri_sifre::ebeyan_oku();
        _ebeyan_bilgisi = cekirdek::musteri_sifre::ebeyan_kayitli();
    } catch (...) {
        _ebeyan_bilgisi.reset();
    }
    const QString son = metin(havuz, "son_alma");
    altbaslik->setText(QStringLiteral("Velon'un GİB'den çektiği ONAYLI beyannameler · cari yılın bütün müşterileri · ") +
                       (son.isEmpty() ? QStringLiteral("henüz alınmadı")
                                      : QStringLiteral("Son alma: ") + beyanname_metin::_zaman_tr(son)));
    _kunye = bt::firma_kunyesi(havuz);
    _kutulari_kur();
    // Called directly because the signals raised while the boxes were filled were ignored.
    _suz();
}

// Refills the boxes from the pool and keeps the user's choices where they still exist. The very
// first fill picks a useful month instead.
void EkranBeyanname::_kutulari_kur() {
    // clear, addItem and setCurrentIndex raise index signals. With the flag set, _suz returns at
    // once and does not filter by half-filled boxes.
    _dolduruluyor = true;
    const QVariant yil = kutu_yil->currentData(), ay = kutu_ay->currentData(), tur = kutu_tur->currentData();
    // An empty year box can only mean the first fill, because a filled one has at least the "Tümü"
    // item. It must be read before the box is cleared.
    const bool ilk = kutu_yil->count() == 0;

    const QList<std::pair<int, int>> donemler = bt::donemler(havuz);
    // The current year is offered even when the pool has no record for it.
    QList<int> yillar{QDate::currentDate().year()};
    for (const auto& [y, a] : donemler)
        if (y > 0 && !yillar.contains(y)) yillar << y;
    std::sort(yillar.begin(), yillar.end(), std::greater<int>());
    kutu_yil->clear();
    // The 0 is what secili_donem returns for "no year chosen"; the month box follows the same
    // rule.
    kutu_yil->addItem(TUMU, 0);
    for (int y : yillar) kutu_yil->addItem(QString::number(y), y);
    kutu_ay->clear();
    kutu_ay->addItem(TUMU, 0);
    // All twelve months are listed whether or not they have records. The item data counts from 1
    // and the name list from 0.
    for (int a = 1; a <= 12; ++a) kutu_ay->addItem(bt::AYLAR().value(a - 1), a);
    kutu_tur->clear();
    kutu_tur->addItem(TUMU, QString());
    for (const QString& t : bt::turler(havuz)) kutu_tur->addItem(tur_gorunen(t), t);

    // Selects by data, not by position, because positions shift when a year or a type is added. A
    // value that is no longer in the box falls back to the first item, "Tümü".
    const auto koy = [](QComboBox* k, const QVariant& veri) {
        const int i = veri.isValid() ? k->findData(veri) : -1;
        k->setCurrentIndex(i >= 0 ? i : 0);
    };
    // Opens on the newest month with at least 5 records, so a month that has barely begun does not
    // greet the user with a near-empty list. With 2 records in March and 40 in February of the
    // same year, February is chosen.
    if (ilk) {
        // The key is year then month, so the map is in date order and walking it backwards meets
        // the newest month first.
        std::map<std::pair<int, int>, int> sayilar;
        const Json& kayitlar = al(havuz, "kayitlar");
        if (kayitlar.is_object())
            for (const auto& [k, kayit] : kayitlar.items()) {
                const Json& y = al(kayit, "yil");
                const Json& a = al(kayit, "ay");
                // Records without a whole, positive year and month are left out of the count; they
                // could not be matched to a box item.
                if (y.is_number_integer() && a.is_number_integer() && y.get<int>() > 0 && a.get<int>() > 0)
                    ++sayilar[{y.get<int>(), a.get<int>()}];
            }
        std::optional<std::pair<int, int>> secim;
        for (auto it = sayilar.rbegin(); it != sayilar.rend(); ++it)
            if (it->second >= 5) {
                secim = it->first;
                break;
            }
        // When no month reaches 5 records, the newest one that has a record is taken.
        if (!secim && !sayilar.empty()) secim = sayilar.rbegin()->first;
        // With no countable record at all the choice comes from bt::onceki_ay.
        if (!secim) secim = bt::onceki_ay();
        koy(kutu_yil, secim->first);
        koy(kutu_ay, secim->second);
        kutu_tur->setCurrentIndex(0);
    } else {
        koy(kutu_yil, yil);
        koy(kutu_ay, ay);
        koy(kutu_tur, tur);
    }
    _gizliler = cekirdek::ofis_firmalar::gizliler(cekirdek::ofis_firmalar::BEYANNAME, kok);
    const Json& musteriler = al(havuz, "musteriler");
    // The view box is refilled as well, so the flag is released only after this call.
    parca_gorunum::gorunum_doldur(kutu_gorunum, musteriler.is_object() && !musteriler.empty(), int(_gizliler.size()));
    _dolduruluyor = false;
}

// The one path from the filter to the screen: it rewrites the period-dependent buttons, asks
// bt::liste for the matching rows and hands over to _doldur. Replacing satirlar makes pointers
// obtained earlier from satir or _secili_firmalar invalid.
void EkranBeyanname::_suz() {
    if (_dolduruluyor) return;
    // Both fetch buttons name the chosen period in their text, so they have to follow each change
    // of the boxes.
    _velon_dugmesini_yaz();
    _api_dugmesini_yaz();
    const bool muhsgk = kutu_tur->currentData().toString() == bt::MUHSGK;
    for (QWidget* w : std::initializer_list<QWidget*>{etiket_periyot, kutu_periyot, dugme_periyot}) w->setVisible(muhsgk);
    tablo->setColumnHidden(S_PERIYOT, !muhsgk);
    // Read again on each pass, so a company hidden or shown since the last one is treated
    // correctly without a full yenile.
    _gizliler = cekirdek::ofis_firmalar::gizliler(cekirdek::ofis_firmalar::BEYANNAME, kok);
    const auto [yil, ay] = secili_donem();
    // The period filter is passed on only while its box is visible. Otherwise a choice left in the
    // hidden box would go on thinning out the rows of another type unseen.
    satirlar = bt::liste(havuz, klasor(), yil, ay, kutu_tur->currentData().toString(), arama->text(), firmalar,
                         muhsgk ? kutu_periyot->currentData().toString() : QString(), _gizliler, _gorunum());
    _eskiler = bt::eski_musteriler(havuz, _gizliler, cekirdek::ofis_firmalar::BEYANNAME, firmalar);
    dugme_eski->setText(QStringLiteral("Eski müşterileri gizle (%1)").arg(_eskiler.size()));
    // With no former customers to hide, the button disappears rather than showing a zero.
    dugme_eski->setVisible(!_eskiler.isEmpty());
    _doldur();
}

namespace {

// The tick cell; a derived row (not given, unknown …) cannot be ticked.
QTableWidgetItem* secim_ogesi(const bt::ListeSatiri& s, int r) {
    auto* sec = new QTableWidgetItem;
    // The index into satirlar, which satir reads back after the user has sorted the table.
    sec->setData(Qt::UserRole, r);
    // Without a check state no box is drawn, and without the checkable flag _secili_firmalar
    // passes the row over, so a derived row cannot get into a download request.
    if (bt::TURETILMIS().contains(s.durum)) {
        sec->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    } else {
        sec->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Each fill starts unticked: changing a filter drops the ticks set before.
        sec->setCheckState(Qt::Unchecked);
    }
    return sec;
}

// Adds the number of corrections to the period. The first version is not a correction, so 3
// versions show "2 düzeltme", while the tooltip counts all 3.
QTableWidgetItem* donem_ogesi(const Json& k, bool duzeltmeli, qsizetype surum_sayisi, const QString& surum_listesi) {
    auto* donem = new QTableWidgetItem(
        duzeltmeli ? metin(k, "donem") + QStringLiteral("  · %1 düzeltme").arg(surum_sayisi - 1) : metin(k, "donem"));
    if (duzeltmeli) {
        donem->setForeground(QColor(QString::fromLatin1(bicim::VURGU)));
        donem->setFont(kalin10());
        donem->setToolTip(QStringLiteral("Bu dönem için %1 ONAYLI beyanname var:\n%2").arg(surum_sayisi).arg(surum_listesi));
    }
    return donem;
}

// The MUHSGK period cell; empty for every other declaration.
QTableWidgetItem* periyot_ogesi(const bt::ListeSatiri& s, const QString& tur) {
    auto* periyot = new QTableWidgetItem;
    if (tur != bt::MUHSGK) return periyot;
    const auto pit = bt::PERIYOT_ADI().find(s.periyot.periyot);
    const auto kit = bt::PERIYOT_KAYNAGI().find(s.periyot.kaynak);
    // A period code without a name shows "?", and the tooltip then says the period is not known.
    periyot->setText(pit == bt::PERIYOT_ADI().end() ? QStringLiteral("?") : pit->second);
    // Bold marks a period whose source is "elle".
    if (s.periyot.kaynak == QLatin1String("elle")) periyot->setFont(kalin10());
    // A source without a readable name is shown by its raw code, so the tooltip still tells where
    // the period came from.
    const QString ilk = pit == bt::PERIYOT_ADI().end()
                            ? QStringLiteral("MUHSGK periyodu bilinmiyor.")
                            : QStringLiteral("MUHSGK periyodu: %1 (%2).")
                                  .arg(pit->second, kit == bt::PERIYOT_KAYNAGI().end() ? s.periyot.kaynak : kit->second);
    periyot->setToolTip(ilk + QStringLiteral("\nTıklayın: periyodu seçin (SGK'lı firma her zaman aylıktır)."));
    return periyot;
}

// The workplace registry numbers of an SGK record, the accrual items of any other.
QTableWidgetItem* tahakkuk_ogesi(const Json& k, bool sgk) {
    QStringList fis;
    if (sgk) {
        if (const Json& i = al(al(k, "dosyalar"), "isyerleri"); i.is_array())
            for (const Json& e : i)
                if (const QString sc = metin(e, "sicil").trimmed(); !sc.isEmpty()) fis << sc;
    } else if (const Json& kalemler = al(al(k, "tahakkuk"), "kalemler"); kalemler.is_array()) {
        // Joins the code and the name of each item; trimming removes the space that is left when
        // one of the two is missing.
        for (const Json& e : kalemler)
            if (e.is_object()) fis << QString(metin(e, "kod") + u' ' + metin(e, "ad")).trimmed();
    }
    auto* tahakkuk = new QTableWidgetItem(fis.join(QStringLiteral(", ")));
    // The column is capped at 130 px, so a long list is cut off in the cell and can be read in
    // full here.
    tahakkuk->setToolTip(tahakkuk->text());
    return tahakkuk;
}

// The amount cell: "Σ " and bold when more than one payment line is not zero.
QTableWidgetItem* tutar_ogesi(const bt::ListeSatiri& s, bool duzeltmeli, const QString& surum_listesi) {
    // Counts payment items that are really there. The limit of 0.004 lies below the smallest
    // two-decimal amount, 0.01, so a tiny remainder from floating-point arithmetic is not counted
    // as a payment.
    int sifirsiz = 0;
    const QList<bt::OdemeSatiri> dokum = bt::odeme_dokumu(s.kayit);
    for (const bt::OdemeSatiri& o : dokum)
        if (o.tutar && std::abs(*o.tutar) > 0.004) ++sifirsiz;
    const bool toplamli = sifirsiz > 1;
    // A row without an amount gets 0.0 as its number but a dash as its text, so it still has a
    // place in a numeric sort and is not mistaken for a real zero.
    auto* tutar = new bicim::SayisalOge(s.tutar ? std::optional<double>(*s.tutar) : std::optional<double>(0.0),
                                        s.tutar ? (toplamli ? QStringLiteral("Σ ") : QString()) + bicim::para(*s.tutar)
                                                : QStringLiteral("—"));
    if (toplamli) {
        tutar->setForeground(QColor(QString::fromLatin1(bicim::RENK_NOT_PROGRAM)));
        QFont kf = bicim::kod_yazitipi();
        kf.setBold(true);
        kf.setPointSize(10);
        tutar->setFont(kf);
    }
    if (duzeltmeli)
        tutar->setToolTip(QStringLiteral("Ödenecek = bütün onaylı sürümlerin tahakkuk toplamı (düzeltmenin fişi yalnız "
                                         "farkı taşır):\n") +
                          surum_listesi);
    return tutar;
}

// Sorting the shown text would go by day first. Dropping the dashes makes "2025-03-26" the number
// 20250326, whose order is the date order, while the cell shows 26.03.2025. A row without a due
// date gets 0 and a dash.
QTableWidgetItem* vade_ogesi(const bt::ListeSatiri& s) {
    QString rakam = s.vade;
    rakam.remove(u'-');
    return new bicim::SayisalOge(s.vade.isEmpty() ? 0.0 : rakam.toDouble(),
                                 s.vade.isEmpty() ? QStringLiteral("—") : beyanname_metin::_tarih_tr(s.vade));
}

} // namespace

// Rebuilds the whole table from satirlar, then the cards, the buttons and the note for an empty
// table. The steps depend on their order.
void EkranBeyanname::_doldur() {
    _dolduruluyor = true;
    // With sorting on, setting a cell in the sorted column can move the row at once, and the
    // remaining cells of that row would land in another one.
    tablo->setSortingEnabled(false);
    tablo->clearContents();
    tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) _satir_yaz(r);
    // Comes after the rows are written because it overrides the colours they were given, and
    // before sorting is switched on because it uses the same index for table and list.
    _gizlileri_soldur();
    _sutunlari_olcule();
    // Switching sorting back on applies the column the user last chose, so the order survives a
    // refill.
    tablo->setSortingEnabled(true);
    // Must be cleared before _dugmeleri_tazele is called, which returns at once while it is set.
    _dolduruluyor = false;
    _kartlari_yaz();
    _dugmeleri_tazele();
    const Json& kayitlar = al(havuz, "kayitlar");
    // Separates an empty pool, where the user has to fetch first, from a filter that matches
    // nothing.
    const bool dolu = kayitlar.is_object() && !kayitlar.empty();
    bicim::bos_tablo_notu(tablo, satirlar.isEmpty()
                                     ? (dolu ? QStringLiteral("Bu süzgeçte beyanname yok — süzgeci genişletin.")
                                             : QStringLiteral("Henüz beyanname alınmadı — 'Velon'dan Al' ile başlayın. "
                                                              "Velon'da GİB'den çekilmiş ONAYLI beyannameler listelenir ve "
                                                              "dosyaları klasöre iner."))
                                     : QString());
}

// Writes one row. r is both the table row and the index into satirlar, which holds only while
// sorting is off, as it is when _doldur calls this.
void EkranBeyanname::_satir_yaz(int r) {
    namespace M = beyanname_metin;
    const bt::ListeSatiri& s = satirlar[r];
    const Json& k = s.kayit;
    const QString tur = metin(k, "tur");
    const bool sgk = tur == bt::SGK;
    tablo->setItem(r, S_SEC, secim_ogesi(s, r));
    tablo->setItem(r, S_FIRMA, _firma_ogesi(s));
    tablo->setItem(r, S_VKN, new QTableWidgetItem(metin(k, "kimlik")));
    auto* beyan = new QTableWidgetItem(tur);
    beyan->setToolTip(tur_gorunen(tur));
    if (sgk) beyan->setFont(kalin10());
    tablo->setItem(r, S_BEYAN, beyan);

    const QList<bt::Surum> surumler = bt::surumler(k);
    // A correction is counted for a real, non-SGK record with more than one approved version;
    // derived rows stand for a missing declaration and have no versions to count.
    const bool duzeltmeli = !sgk && surumler.size() > 1 && !bt::TURETILMIS().contains(s.durum);
    // Made once because two cells use it, the period and the amount; it stays empty when there is
    // no correction.
    const QString surum_listesi = duzeltmeli ? M::_surum_metni(k) : QString();
    tablo->setItem(r, S_DONEM, donem_ogesi(k, duzeltmeli, surumler.size(), surum_listesi));
    tablo->setItem(r, S_PERIYOT, periyot_ogesi(s, tur));

    auto* durum = new QTableWidgetItem(s.durum_metni);
    if (const QString renk = durum_rengi(s.durum); !renk.isEmpty()) durum->setForeground(QColor(renk));
    if (s.durum == bt::durumlar::VERILMEDI || s.durum == bt::durumlar::BELIRSIZ) durum->setFont(kalin10());
    durum->setToolTip(M::_durum_ipucu(s, _ebeyan_bilgisi));
    tablo->setItem(r, S_DURUM, durum);

    tablo->setItem(r, S_TAHAKKUK, tahakkuk_ogesi(k, sgk));
    tablo->setItem(r, S_TUTAR, tutar_ogesi(s, duzeltmeli, surum_listesi));
    tablo->setItem(r, S_VADE, vade_ogesi(s));

    auto* dosya = new QTableWidgetItem(M::_dosya_metni(s, _ebeyan_bilgisi));
    dosya->setToolTip(M::_dosya_ipucu(s, _ebeyan_bilgisi));
    // The underline and the accent colour make the cell look like a link, and just one existing
    // file is enough for it.
    if (std::any_of(s.dosyalar.begin(), s.dosyalar.end(), [](const bt::BelgeSatiri& b) { return b.var; })) {
        // Starts from the table's own font, so size and family match the neighbouring cells.
        QFont alti = tablo->font();
        alti.setUnderline(true);
        dosya->setFont(alti);
        dosya->setForeground(QColor(QString::fromLatin1(bicim::VURGU)));
    }
    tablo->setItem(r, S_DOSYA, dosya);
}

// The company cell: its name, and in the tooltip where it stands in the program and its record.
QTableWidgetItem* EkranBeyanname::_firma_ogesi(const bt::ListeSatiri& s) const {
    const Json& k = s.kayit;
    const QString firma = metin(k, "firma"), kisa = metin(k, "kisa_ad"), kim = metin(k, "kimlik");
    // Falls back to the short name when the record has no full company name; _gizlileri_soldur
    // follows the same rule.
    const QString ad = firma.isEmpty() ? kisa : firma;
    // The item type compares by search key, so a sort on this column does not go by raw character
    // codes.
    auto* f = new beyanname_metin::_MetinOge(s.gizli ? ad + QStringLiteral(" · gizli") : ad);
    QStringList ipucu{ad};
    ipucu << (s.programda.isEmpty()
                  ? QStringLiteral("Bu mükellef programda firma olarak açılmamış (Velon müşterisi).")
                  : QStringLiteral("Programdaki firma: %1").arg(s.programda));
    // The company card is found by the tax identity. Without a card, a row that is out of scope
    // still gets its explanation from an empty one.
    if (const auto it = _kunye.find(kim); it != _kunye.end()) {
        if (const QString h = bt::kunye_ipucu(it->second, {}, s.kapsam_disi); !h.isEmpty()) ipucu << h;
    } else if (s.kapsam_disi) {
        if (const QString h = bt::kunye_ipucu({}, {}, true); !h.isEmpty()) ipucu << h;
    }
    if (s.gizli) ipucu << QStringLiteral("Gizlendi — sağ tık › Göster ile geri getirin.");
    if (!kisa.isEmpty()) ipucu << QStringLiteral("Velon kısa adı: %1").arg(kisa);
    f->setToolTip(ipucu.join(u'\n'));
    if (s.kapsam_disi || s.gizli) f->setForeground(QColor(QString::fromLatin1(bicim::RENK_SOLUK)));
    return f;
}

// Hidden rows turn grey in every cell.
void EkranBeyanname::_gizlileri_soldur() {
    const QColor soluk(QString::fromLatin1(bicim::RENK_SOLUK));
    // Table row and list index are taken as equal here, so this has to run before the table is
    // sorted.
    for (int r = 0; r < satirlar.size(); ++r) {
        const bt::ListeSatiri& s = satirlar[r];
        if (!s.gizli) continue;
        // Replaces the state and link colours as well, so a hidden row looks inactive across its
        // full width.
        for (int c = 0; c < tablo->columnCount(); ++c)
            if (QTableWidgetItem* o = tablo->item(r, c)) o->setForeground(soluk);
        const QString ad = metin(s.kayit, "firma").isEmpty() ? metin(s.kayit, "kisa_ad") : metin(s.kayit, "firma");
        if (QTableWidgetItem* f = tablo->item(r, S_FIRMA)) f->setToolTip(QStringLiteral("Gizli — ") + ad + u'\n' + f->toolTip());
    }
}

// Sizes each visible column to its content within its limits, then gives the company column its
// share of what remains. The files column is the last one and stretches over the rest, so its
// width is left out of the sum.
void EkranBeyanname::_sutunlari_olcule() {
    QHeaderView* b = tablo->horizontalHeader();
    for (int c = 0; c < tablo->columnCount(); ++c) {
        if (tablo->isColumnHidden(c)) continue;
        // The tick column holds no text to measure and gets a fixed width below.
        if (c == S_SEC) continue;
        tablo->resizeColumnToContents(c);
        const Sinir s = SINIRLAR().at(c);
        // Example: a type column measured at 40 px becomes 80, and one measured at 400 becomes
        // 260. The upper bound is at least the floor, because std::clamp is undefined when its
        // lower bound is the greater one.
        b->resizeSection(c, std::clamp(b->sectionSize(c), s.taban, std::max(s.taban, s.tavan)));
    }
    b->resizeSection(S_SEC, 28);
    int sabit = 0;
    for (int c = 0; c < tablo->columnCount(); ++c)
        if (c != S_FIRMA && c != S_DOSYA && !tablo->isColumnHidden(c)) sabit += b->sectionSize(c);
    b->resizeSection(S_FIRMA, beyanname_metin::firma_genisligi(tablo->viewport()->width(), sabit));
}

// Serves two watched widgets, the card area and the table's viewport. It only reacts to the events
// and passes them on to the base class, so normal handling goes on.
bool EkranBeyanname::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == kart_alani && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)) _kartlari_diz();
    // Refits the company column alone, which keeps widths the user has dragged on the other
    // columns. During a fill it stays out, since _sutunlari_olcule sets the widths there.
    if (nesne == tablo->viewport() && olay->type() == QEvent::Resize && !_dolduruluyor) {
        QHeaderView* b = tablo->horizontalHeader();
        int sabit = 0;
        for (int c = 0; c < tablo->columnCount(); ++c)
            if (c != S_FIRMA && c != S_DOSYA && !tablo->isColumnHidden(c)) sabit += b->sectionSize(c);
        b->resizeSection(S_FIRMA, beyanname_metin::firma_genisligi(tablo->viewport()->width(), sabit));
    }
    return QWidget::eventFilter(nesne, olay);
}

// The figures describe satirlar, the rows that passed the filter, while the note at the bottom
// left sets their number against all records in the pool.
void EkranBeyanname::_kartlari_yaz() {
    const bt::Ozet o = bt::ozet(satirlar);
    // The tooltip is written even when empty, so one from an earlier filter does not linger on the
    // card.
    const auto yaz = [this](const char* k, const QString& deger, const QString& ipucu = {}) {
        Kart& kart = kartlar[QString::fromLatin1(k)];
        kart.deger->setText(deger);
        kart.cerceve->setToolTip(ipucu);
    };
    yaz("musteri", QString::number(o.musteri),
        _gizliler.isEmpty() ? QString() : QStringLiteral("%1 firma gizli — Görünüm › + Gizlenenler").arg(_gizliler.size()));
    yaz("satir", QString::number(o.satir));
    yaz("tamam", QString::number(o.tamam));
    yaz("bekleyen", QString::number(o.bekleyen));
    yaz("verilmedi", QString::number(o.verilmedi),
        o.beklenmiyor > 0
            ? QStringLiteral("%1 firma 3 aylık MUHSGK verir — bu ay beklenmiyor (sayıya girmedi).").arg(o.beklenmiyor)
            : QString());
    yaz("belirsiz", QString::number(o.belirsiz));
    // Changes the number of shown cards, so it has to happen before _kartlari_diz.
    kartlar[QStringLiteral("belirsiz")].cerceve->setVisible(o.belirsiz > 0);
    yaz("okunamadi", QString::number(o.okunamadi));
    yaz("toplam", bicim::para(o.toplam), QStringLiteral("%1 satırın tutarı okunabildi").arg(o.okunan));
    // Runs after the texts are written because the length of the figures decides how many cards
    // fit in a row.
    _kartlari_diz();

    const Json& kayitlar = al(havuz, "kayitlar");
    const int kayit_sayisi = kayitlar.is_object() ? int(kayitlar.size()) : 0;
    const QString kl = klasor();
    // The folder path is filled in last: with chained arg calls a "%" followed by a digit in the
    // path would otherwise be taken for a place still to be filled.
    not_sol->setText(QStringLiteral("%1 / %2 satır%3 · Klasör: %4")
                         .arg(satirlar.size())
                         .arg(kayit_sayisi)
                         .arg(_gizliler.isEmpty() ? QString() : QStringLiteral(" · %1 firma gizli").arg(_gizliler.size()))
                         .arg(kl));
    not_sol->setToolTip(kl);
    not_sag->setText(QStringLiteral("Ödenecek toplam: %1 TL (%2 okunan)").arg(bicim::para(o.toplam)).arg(o.okunan));
}

// ---- Requests ----

std::pair<int, int> EkranBeyanname::secili_donem() const {
    // Year first, then month. A 0 stands for "Tümü" in either place, and also for a box that is
    // still empty.
    return {kutu_yil->currentData().toInt(), kutu_ay->currentData().toInt()};
}

// Goes by the ticks, not by the highlighted rows, and follows the order on screen. The pointers
// lead into satirlar, so use them before the next filter pass.
QList<const bt::ListeSatiri*> EkranBeyanname::_secili_firmalar() const {
    QList<const bt::ListeSatiri*> l;
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const QTableWidgetItem* o = tablo->item(r, S_SEC);
        if (o && (o->flags() & Qt::ItemIsUserCheckable) && o->checkState() == Qt::Checked)
            if (const bt::ListeSatiri* s = satir(r)) l << s;
    }
    return l;
}

// Returns copies of the records, which stay valid when the rows are rebuilt.
QList<Json> EkranBeyanname::secili_kayitlar() const {
    QList<Json> l;
    for (const bt::ListeSatiri* s : _secili_firmalar()) l << s->kayit;
    return l;
}

namespace {
// Turns each record into Qt's own types by way of its JSON text, so it can travel inside the
// QVariantMap of a signal. Text that is not a JSON object becomes an empty map.
QVariantList kayit_listesi(const QList<Json>& kayitlar) {
    QVariantList l;
    for (const Json& k : kayitlar)
        l << QJsonDocument::fromJson(QByteArray::fromStdString(k.dump())).object().toVariantMap();
    return l;
}
// The e-Beyanname part of a request carries just the keys, not the whole records.
QStringList anahtar_listesi(const QList<Json>& kayitlar) {
    QStringList l;
    for (const Json& k : kayitlar) l << metin(k, "anahtar");
    return l;
}
// The visible records split into the Velon list and the e-Beyanname list.
std::pair<QList<Json>, QList<Json>> gorunen_bolum(const QList<bt::ListeSatiri>& satirlar, const QString& klasor) {
    QList<Json> kayitlar;
    for (const bt::ListeSatiri& s : satirlar)
        if (!bt::TURETILMIS().contains(s.durum)) kayitlar << s.kayit;
    // Both the count on dugme_tumu and the request of tumunu_indir come from this split, so the
    // button announces the number of records that a click would send.
    return {bt::indirilecekler(kayitlar, klasor), bt::ebeyana_kalanlar(kayitlar, klasor)};
}
// Splits the ticked records by route. One with a sound Velon identity that is not stuck goes to
// Velon. One that is broken or stuck goes to e-Beyanname, unless it is SGK, which comes from Velon
// alone: a stuck SGK record is tried there again, and one with a broken identity goes into neither
// list.
std::pair<QList<Json>, QList<Json>> secili_bolum(const QList<Json>& secili) {
    QList<Json> velon, ebeyan;
    for (const Json& k : secili) {
        const bool sgk = metin(k, "tur") == bt::SGK;
        const bool bozuk = bt::velon_kimligi_bozuk(k);
        if (bozuk || (!sgk && bt::velon_takildi(k))) {
            if (!sgk) ebeyan << k;
        } else {
            velon << k;
        }
    }
    return {velon, ebeyan};
}
} // namespace

// Asks for the list of the chosen period, hence the mode "sorgu" and no records. A month of 0
// stands for the whole year. The page fetches nothing itself; it emits the request and learns of
// the progress through is_durumu and is_ilerleme.
void EkranBeyanname::velon_al() {
    const auto [yil, ay] = secili_donem();
    Q_EMIT velon_al_istendi({{QStringLiteral("kip"), QStringLiteral("sorgu")},
                             {QStringLiteral("kayitlar"), QVariantList()},
                             {QStringLiteral("yil"), yil},
                             {QStringLiteral("ay"), ay}});
}

void EkranBeyanname::api_al() {
    const auto [yil, ay] = secili_donem();
    Q_EMIT api_al_istendi({{QStringLiteral("yil"), yil}, {QStringLiteral("ay"), ay}});
}

// Requests the missing files of the rows on screen, so the filter limits the download. Returns the
// records of both routes, or an empty list without emitting anything when no file is missing.
QList<Json> EkranBeyanname::tumunu_indir() {
    const auto [velon, ebeyan] = gorunen_bolum(satirlar, klasor());
    if (!velon.isEmpty() || !ebeyan.isEmpty())
        Q_EMIT velon_al_istendi({{QStringLiteral("kip"), QStringLiteral("liste")},
                                 {QStringLiteral("kayitlar"), kayit_listesi(velon)},
                                 {QStringLiteral("ebeyan"), anahtar_listesi(ebeyan)}});
    return velon + ebeyan;
}

// Does not look at which files already exist, so a ticked row is downloaded again. Returns the
// ticked records as they were before the split.
QList<Json> EkranBeyanname::secilenleri_indir() {
    const QList<Json> secili = secili_kayitlar();
    if (secili.isEmpty()) return secili;
    const auto [velon, ebeyan] = secili_bolum(secili);
    if (!velon.isEmpty() || !ebeyan.isEmpty())
        Q_EMIT velon_al_istendi({{QStringLiteral("kip"), QStringLiteral("liste")},
                                 {QStringLiteral("kayitlar"), kayit_listesi(velon)},
                                 {QStringLiteral("ebeyan"), anahtar_listesi(ebeyan)}});
    return secili;
}

// Brings counts, visibility and enabled state of the buttons in line with the rows, the ticks and
// the job. It runs after a fill, on each change of tick or selection and when the job state
// changes.
void EkranBeyanname::_dugmeleri_tazele() {
    // While the table is being filled, its cells and satirlar do not match yet, so counts taken
    // now would be wrong.
    if (_dolduruluyor) return;
    const auto [hedef_turu, hedefler] = periyot_toplu_hedef();
    // A company can have several rows; the set counts it once, since the button speaks of
    // companies.
    QSet<QString> kimlikler;
    for (const bt::ListeSatiri* s : hedefler) kimlikler.insert(metin(s->kayit, "kimlik"));
    dugme_periyot->setText(QStringLiteral("Toplu İşaretle (%1) ▾").arg(kimlikler.size()));
    dugme_periyot->setToolTip(
        QStringLiteral("%1 %2 firmanın MUHSGK periyodunu yazar (Aylık · 3 Aylık · MUHSGK vermez). Seçim yoksa GÖRÜNEN "
                       "satırlara uygulanır; Ctrl/Shift ile çoklu seçim, Ctrl+A hepsi. SGK'lılar her zaman aylıktır, atlanır.")
            .arg(hedef_turu == QStringLiteral("seçili") ? QStringLiteral("Seçili") : QStringLiteral("Görünen"))
            .arg(kimlikler.size()));

    const auto [velon, ebeyan] = gorunen_bolum(satirlar, klasor());
    const qsizetype toplam = velon.size() + ebeyan.size();
    dugme_tumu->setText(QStringLiteral("İnmeyenleri İndir (%1)").arg(toplam));
    QString ipucu = QStringLiteral("Görünen satırlardan dosyası inmemiş %1 kaydı Velon'dan indirir.").arg(velon.size());
    if (!ebeyan.isEmpty())
        ipucu += QStringLiteral("\n%1 kayıt Velon'dan indirilemiyor (Velon kimliği bozuk) — bunlar e-Beyanname'den alınır.")
                     .arg(ebeyan.size());
    dugme_tumu->setToolTip(ipucu);
    // Needs both something to download and no job under way, so a second request cannot start from
    // here during the first.
    dugme_tumu->setEnabled(toplam > 0 && !_calisiyor);

    const QList<const bt::ListeSatiri*> secili = _secili_firmalar();
    dugme_secili->setText(QStringLiteral("Seçilenleri İndir (%1)").arg(secili.size()));
    // The download and hide buttons for ticked rows appear with the first tick and vanish with the
    // last; the running job only disables the download.
    dugme_secili->setVisible(!secili.isEmpty());
    dugme_secili->setEnabled(!_calisiyor);
    dugme_gizle->setText(QStringLiteral("Seçilenleri Gizle (%1)").arg(secili.size()));
    dugme_gizle->setVisible(!secili.isEmpty());
    dugme_velon->setEnabled(!_calisiyor);
    dugme_api->setEnabled(!_calisiyor);
}

// The text tells in advance what a click will do: with a month its list and files, without one
// just the year's list. Year 2025 and no month gives "2025 · Velon'dan Al (liste)", and with no
// year either the word "Yıl" takes its place.
void EkranBeyanname::_velon_dugmesini_yaz() {
    const auto [yil, ay] = secili_donem();
    const QString yil_metni = yil ? QString::number(yil) : QString();
    if (ay) {
        // The month counts from 1 and the name list from 0.
        const QString ay_adi = bt::AYLAR().value(ay - 1);
        dugme_velon->setText(QStringLiteral("%1 %2 · Velon'dan Al").arg(ay_adi, yil_metni));
        dugme_velon->setToolTip(QStringLiteral("Velon'dan %1 %2 dönemine ait ONAYLI beyannamelerin listesini alır ve "
                                               "inmemiş dosyalarını indirir (Ayarlar › Ofis İşlemleri'nde indirme "
                                               "kapatılabilir). Velon'da hiçbir şey değişmez, hiçbir beyanname onaylanmaz.")
                                    .arg(ay_adi, yil_metni));
    } else {
        dugme_velon->setText(QStringLiteral("%1 · Velon'dan Al (liste)").arg(yil ? yil_metni : QStringLiteral("Yıl")));
        dugme_velon->setToolTip(QStringLiteral(
            "Ay seçili değil: yılın bütün onaylı beyannamelerinin yalnız LİSTESİ alınır, dosya inmez. Dosyaları indirmek "
            "için bir ay seçip yeniden 'Velon'dan Al' deyin (Velon listeyi 500 satırda keser; program ay ay alıp "
            "birleştirir)."));
    }
}

void EkranBeyanname::_api_dugmesini_yaz() {
    // The flags build on one another: usable implies a stored key, and a stored key implies the
    // service is switched on. An exception in the checks sets all three to false, which hides the
    // button and leaves Velon as the primary route.
    bool etkin = false, kayitli = false, kullanilir = false;
    try {
        etkin = cekirdek::ebeyan_api::etkin();
        if (etkin) {
            kayitli = cekirdek::ebeyan_api::kayitli();
            kullanilir = kayitli && !cekirdek::ebeyan_api::erisim_yok_mu();
        }
    } catch (...) {
        etkin = kayitli = kullanilir = false;
    }
    dugme_api->setVisible(etkin);
    const auto [yil, ay] = secili_donem();
    const QString yil_metni = yil ? QString::number(yil) : QStringLiteral("Yıl");
    const QString donem = ay ? QStringLiteral("%1 %2").arg(bt::AYLAR().value(ay - 1), yil ? QString::number(yil) : QString())
                             : QStringLiteral("%1 (liste)").arg(yil_metni);
    dugme_api->setText(QStringLiteral("%1 · GİB e-Beyan'dan Al").arg(donem));
    // Three cases: the service can be used, a key exists but the last attempt did not get through,
    // or there is no key. The button stays clickable in the last two, to try again or to reach the
    // settings.
    if (kullanilir)
        dugme_api->setToolTip(QStringLiteral(
            "GİB'in resmî e-Beyan servisinden (güvenlik kodu İSTEMEZ) seçili dönemin ONAYLI beyannamelerini alır, "
            "beyanname ve tahakkuk PDF'lerini indirir. Hiçbir beyanname gönderilmez, onaylanmaz. SGK tahakkuku ve hizmet "
            "listesi bu servis vermez — onlar için 'Velon'dan Al'."));
    else if (kayitli)
        dugme_api->setToolTip(QStringLiteral(
            "GİB e-Beyan API'sine bu bilgisayardan son denemede ULAŞILAMADI (GİB servisi yalnız onaylı entegratörlere açık "
            "olabilir) — beyannameleri 'Velon'dan Al' ile alın. Tıklarsanız yeniden denenir."));
    else
        dugme_api->setToolTip(QStringLiteral(
            "e-Beyan API anahtarı girilmemiş — Ayarlar › Ofis İşlemleri › e-Beyan API. Tıklayınca Ayarlar açılır."));
    // Exactly one of the two buttons carries the primary name: the e-Beyan button when the service
    // can be used, the Velon button otherwise.
    const QString api_adi = kullanilir ? QStringLiteral("birincil") : QString();
    const QString velon_adi = kullanilir ? QString() : QStringLiteral("birincil");
    // Qt does not apply style rules again when an object name changes, so the button is polished
    // anew. The comparison skips that work on the many filter passes where nothing has changed.
    if (dugme_api->objectName() != api_adi) {
        dugme_api->setObjectName(api_adi);
        bicim::yeniden_cila(dugme_api);
    }
    if (dugme_velon->objectName() != velon_adi) {
        dugme_velon->setObjectName(velon_adi);
        bicim::yeniden_cila(dugme_velon);
    }
    const QColor beyaz(Qt::white), vurgu(QString::fromLatin1(bicim::VURGU));
    // White goes on the filled primary button and the accent colour on the other, so the icons
    // have to swap together with the names.
    dugme_api->setIcon(bicim::font_ikon(0xE896, 10, kullanilir ? beyaz : vurgu));
    dugme_velon->setIcon(bicim::font_ikon(0xE896, 10, kullanilir ? vurgu : beyaz));
}

// ---- Job state ----

void EkranBeyanname::is_durumu(bool calisiyor, const QString& mesaj, const QString& durum) {
    // Set before anything else because _dugmeleri_tazele at the end reads it to lock or release
    // the request buttons.
    _calisiyor = calisiyor;
    if (calisiyor) {
        is_kutusu->basla(mesaj.isEmpty() ? QStringLiteral("Velon'dan alınıyor…") : mesaj);
        dugme_durdur->setToolTip(
            QStringLiteral("Robotu durdurur — Velon'da hiçbir şey değişmez; o ana dek inen dosyalar klasörde kalır."));
    } else {
        // A result word other than these three, an empty one included, is shown as "eylem".
        const bool bilinen = durum == QLatin1String("tamam") || durum == QLatin1String("uyari") || durum == QLatin1String("hata");
        is_kutusu->bitir(mesaj, bilinen ? durum : QStringLiteral("eylem"));
        // From here on the same button closes the result, so its tooltip changes with its role.
        dugme_durdur->setToolTip(QStringLiteral("Sonuç satırını kapatır."));
    }
    _dugmeleri_tazele();
}

void EkranBeyanname::is_adimi(const QString& mesaj) {
    // A step message that arrives after the job has ended is dropped, so it cannot write over the
    // result.
    if (_calisiyor) is_kutusu->adim_yaz(mesaj);
}

// One entry point for three kinds of message, told apart by their keys and tested in this order:
// "asamalar" sets up the list of stages, "ekle" adds a stage, and anything else reports progress
// within a stage.
void EkranBeyanname::is_ilerleme(const QVariantMap& veri) {
    const QStringList asamalar = veri.value(QStringLiteral("asamalar")).toStringList();
    if (!asamalar.isEmpty()) return is_kutusu->asamalari_kur(asamalar);
    const QString ekle = veri.value(QStringLiteral("ekle")).toString();
    if (!ekle.isEmpty()) {
        is_kutusu->asama_ekle(ekle);
        // A count of 0 or none means the size of the new stage is not known yet, so no progress is
        // written for it.
        if (const int n = veri.value(QStringLiteral("n")).toInt(); n != 0)
            is_kutusu->ilerleme(is_kutusu->_k, veri.value(QStringLiteral("i")).toInt(), n);
        return;
    }
    int k = veri.value(QStringLiteral("k")).toInt();
    // A message without a stage number reads as 0 and is counted towards the first stage, since
    // stages are numbered from 1.
    if (k == 0) k = 1;
    is_kutusu->ilerleme(k, veri.value(QStringLiteral("i")).toInt(), veri.value(QStringLiteral("n")).toInt(),
                        veri.value(QStringLiteral("ad")).toString(), veri.value(QStringLiteral("metin")).toString());
}

// Puts the outcome into one line. Up to three errors are written out; with five, the first three
// are followed by " … (5 sorun)", which is the total and not the remainder.
QString EkranBeyanname::sonuc_metni(const bt::Sonuc& S, const QString& liste_notu) {
    QString m = S.ozet();
    if (!S.hatalar.isEmpty()) {
        m += QStringLiteral(" — ") + S.hatalar.mid(0, 3).join(QStringLiteral("; "));
        if (S.hatalar.size() > 3) m += QStringLiteral(" … (%1 sorun)").arg(S.hatalar.size());
    }
    if (!liste_notu.isEmpty()) m += QStringLiteral(" · ") + liste_notu;
    return m;
}

QString EkranBeyanname::sonuc_bildir(const bt::Sonuc& S, const QString& ek, const QString& liste_notu,
                                     const QString& durum) {
    const QString m = sonuc_metni(S, liste_notu);
    // A state given by the caller wins. Otherwise an error, an extra note or a list note makes it
    // a warning, and a run without them counts as done.
    const QString renk = !durum.isEmpty() ? durum
                         : (!S.hatalar.isEmpty() || !ek.isEmpty() || !liste_notu.isEmpty()) ? QStringLiteral("uyari")
                                                                                          : QStringLiteral("tamam");
    // Ends the job before the reload, so the buttons that yenile refreshes already see it as
    // finished. The extra note goes to the strip but not into the returned text.
    is_durumu(false, QStringLiteral("Son alma: ") + m + (ek.isEmpty() ? QString() : QStringLiteral("  │  ") + ek), renk);
    yenile();
    return m;
}

// While a job runs the click just asks for a stop; the strip changes when the owner of the job
// reports back through is_durumu. Without a job it clears the strip with an empty message.
void EkranBeyanname::_durdur_tiklandi() {
    if (_calisiyor) Q_EMIT durdur_istendi();
    else is_durumu(false, {});
}

} // namespace arayuz
