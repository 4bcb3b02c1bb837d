/*
 * Shows one company's integration report in four tabs: summary, purchase invoices under
 * withholding, sources and errors. The report is computed once, in the constructor, from the pool
 * passed in, so later pool changes do not appear in an open dialog. Its documents are copied into
 * `belgeler_`, and only the withholding tab filters them again, by the period box. The table and
 * the Excel export both take their rows from `tevkifat_belgeleri`, so the file holds what the
 * table shows. The free functions for periods, warnings and file names work from their arguments
 * alone.
 */
#include "Arayuz/entegrasyon/diyalog_firma_raporu.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/entegrasyon/entegrasyon_kitap.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::entegrasyon {

namespace en = cekirdek::entegrasyon;
using altyapi::Json;

namespace {

// Text of a field, with integers written in decimal: 12 gives "12". A missing field, null, a
// fraction, a boolean or a nested value gives an empty text, which callers show as a dash or a
// blank cell.
QString m(const Json& j, const char* ad) {
    if (!j.is_object()) return {};
    const auto it = j.find(ad);
    if (it == j.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<long long>());
    return {};
}

// Count in a field, 0 when it is missing or not a number. A fraction loses its decimals (2.9 gives
// 2), and a number stored as text counts as 0.
int n(const Json& j, const char* ad) {
    if (!j.is_object()) return 0;
    const auto it = j.find(ad);
    return it != j.end() && it->is_number() ? it->get<int>() : 0;
}

// Copies the elements of an array field. A missing field or one of another type gives an empty
// list, so callers can loop without checking.
QList<Json> dizi(const Json& j, const char* ad) {
    QList<Json> l;
    if (j.is_object() && j.contains(ad) && j[ad].is_array())
        for (const Json& x : j[ad]) l << x;
    return l;
}

// Months count from 1 and the name list from 0, so December (12) reads index 11. Outside the list
// `value` gives an empty name instead of failing.
QString ay_metni(int yil, int ay) { return QStringLiteral("%1 %2").arg(cekirdek::beyanname_takip::AYLAR().value(ay - 1), QString::number(yil)); }

// Starts without rows; callers set the row count before filling, because `setItem` does nothing
// for a row that does not exist.
QTableWidget* tablo_yap(const QStringList& basliklar) {
    auto* t = new QTableWidget(0, int(basliklar.size()));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    bicim::kaydirmali_daralt({t});
    return t;
}

// The tooltip repeats the cell's text so that a value cut off by a narrow column can still be read
// in full.
QTableWidgetItem* oge(const QString& metin, bool ipucu = true) {
    auto* o = new QTableWidgetItem(metin);
    if (ipucu) o->setToolTip(metin);
    return o;
}

// The shown text and colour of a source's state.
std::pair<QString, QString> durum_gorunumu(const QString& d) {
    if (d == en::TAMAM) return {QStringLiteral("✔ tamam"), QString(bicim::RENK_OK)};
    if (d == en::KAYIT_YOK) return {QStringLiteral("kayıt yok"), QString(bicim::RENK_SOLUK)};
    if (d == en::HATA) return {QStringLiteral("✕ hata — Hatalar sekmesi"), QString(bicim::RENK_HATA)};
    if (d == en::MENU_YOK) return {QStringLiteral("menüde yok"), QString(bicim::RENK_SOLUK)};
    if (d == en::BEKLIYOR) return {QStringLiteral("sorgulanmadı"), QString()};
    // An unknown state is shown by its own code. An empty colour, here and for a source not yet
    // queried, means the table's normal text colour.
    return {d, QString()};
}

} // namespace

// Heads of both the table and the workbook. Their order must match the `ALANLAR` field lists in
// `tevkifat_doldur` and `tevkifat_excel`, since cells are placed by position.
const QStringList& T_BASLIK() {
    static const QStringList b{QStringLiteral("TARİH"), QStringLiteral("BELGE NO"), QStringLiteral("TÜR"), QStringLiteral("UNVAN"),
                               QStringLiteral("VKN/TCKN"), QStringLiteral("KAYNAK")};
    return b;
}

// The choices of the period box: five fixed ones, then a separator and the months given as
// "YYYY-MM". An invalid date means today.
QList<DonemSecenegi> donem_secenekleri(const QStringList& aylar, const QDate& bugun_) {
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    // `addMonths` shortens the day where needed, so 31 March gives the last day of February and
    // not a day in March; from January it goes to December of the year before.
    const QDate onceki = bugun.addMonths(-1);
    QList<DonemSecenegi> l{
        {QStringLiteral("Geçen ay (%1)").arg(ay_metni(onceki.year(), onceki.month())), QStringLiteral("onceki_ay")},
        {QStringLiteral("Bu ay (%1)").arg(ay_metni(bugun.year(), bugun.month())), QStringLiteral("bu_ay")},
        {QStringLiteral("Son 3 ay"), QStringLiteral("son_3_ay")},
        {QStringLiteral("Bu yıl"), QStringLiteral("bu_yil")},
        {QStringLiteral("Tüm tarihler"), QString()},
    };
    if (!aylar.isEmpty()) l.append({{}, {}, true});
    for (const QString& a : aylar) {
        // "2026-03" gives year 2026 and month 3, and the entry's key becomes "ay:2026-03". Text
        // that does not yield a year and a month from 1 to 12 is left out.
        const int y = a.left(4).toInt(), ay = a.mid(5, 2).toInt();
        if (y <= 0 || ay < 1 || ay > 12) continue;
        l.append({ay_metni(y, ay), QStringLiteral("ay:") + a});
    }
    return l;
}

// Refills the box and picks an entry: the requested key if it is listed, else the default, else
// the first. An empty `istenen` text is a real request, for all dates; only a missing value means
// that nothing was asked for.
void donem_kutusu_doldur(QComboBox* kutu, const QStringList& aylar, const std::optional<QString>& istenen, const QString& varsayilan,
                         const QDate& bugun) {
    // Neither the refill nor the new choice is signalled, so the caller has to refresh whatever
    // depends on the period.
    const QSignalBlocker b(kutu);
    kutu->clear();
    for (const DonemSecenegi& s : donem_secenekleri(aylar, bugun)) {
        if (s.ayrac) kutu->insertSeparator(kutu->count());
        else kutu->addItem(s.metin, s.veri);
    }
    auto bul = [&](const QString& v) {
        // A separator has no text and no data, so its data would equal the empty key; entries
        // without text are therefore skipped.
        for (int i = 0; i < kutu->count(); ++i)
            if (!kutu->itemText(i).isEmpty() && kutu->itemData(i).toString() == v) return i;
        return -1;
    };
    int i = istenen ? bul(*istenen) : -1;
    // Example: "ay:2025-01" was requested but that month is no longer listed, so the search goes
    // on with the default key.
    if (i < 0) i = bul(varsayilan);
    kutu->setCurrentIndex(i < 0 ? 0 : i);
}

// One sentence per count that is not zero; an empty list means that there is nothing to warn
// about.
QStringList firma_uyarilari(const Json& r) {
    QStringList l;
    if (const int x = n(r, "muhasebelesmemis")) l << QStringLiteral("%1 fatura muhasebeleşmemiş").arg(x);
    if (const int x = n(r, "onay_bekleyen")) l << QStringLiteral("%1 fatura onay bekliyor").arg(x);
    if (const int x = n(r, "onay_sorunlu")) l << QStringLiteral("%1 faturanın onay durumu sorunlu (iptal/red/itiraz)").arg(x);
    if (const int x = n(r, "sorunlu_muhasebelesmis")) l << QStringLiteral("⚠ %1 fatura MUHASEBELEŞMİŞ ama onay durumu uygun değil").arg(x);
    int mukerrer = n(r, "mukerrer");
    // Duplicates are counted for the whole report and also under "ivd" on the source cards: 2 in
    // the report and 1 on one card make 3. A card without that part adds 0.
    for (const Json& k : dizi(r, "kartlar")) mukerrer += n(k.value("ivd", Json::object()), "mukerrer");
    if (mukerrer) l << QStringLiteral("%1 fatura birden çok kaynakta vardı — fatura no + VKN aynı olduğu için bir kez sayıldı").arg(mukerrer);
    return l;
}

// Period part of a file name: an empty key gives "tum", "ay:2026-03" gives "2026-03", and keys
// such as "bu_ay" stay as they are.
QString donem_anahtari(const QString& veri) {
    if (veri.isEmpty()) return QStringLiteral("tum");
    return veri.startsWith(QLatin1String("ay:")) ? veri.mid(3) : veri;
}

// Uses the short name, else the full name, else "firma", trimmed first so that outer blanks do not
// become underscores. "ABC LTD" with the key "2026-03" gives
// "ABC_LTD_tevkifatli_alis_2026-03.xlsx".
QString tevkifat_dosya_adi(const en::Firma& f, const QString& anahtar) {
    QString ad = !f.kisa_ad.trimmed().isEmpty() ? f.kisa_ad.trimmed() : !f.ad.trimmed().isEmpty() ? f.ad.trimmed() : QStringLiteral("firma");
    ad.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("%1_tevkifatli_alis_%2.xlsx").arg(ad, anahtar);
}

FirmaRaporuDiyalogu::FirmaRaporuDiyalogu(const Json& havuz, const en::Firma& firma, QWidget* ust, const QDate& bugun)
    : QDialog(ust), rapor_(en::firma_raporu(havuz, firma.sirket_id)), firma_(firma), bugun_(bugun) {
    const QString ad = firma.ad.isEmpty() ? firma.kisa_ad : firma.ad;
    setWindowTitle(QStringLiteral("Entegrasyon Raporu — %1").arg(ad));
    resize(1000, 640);
    // Has to come before the tabs are built: the summary shows the size of this list and the
    // withholding tab filters it.
    for (const Json& b : dizi(rapor_, "belgeler")) belgeler_ << b;

    auto* dikey = new QVBoxLayout(this);
    baslik = new QLabel(QStringLiteral("%1 · VKN/TCKN %2").arg(ad, firma.vkn.isEmpty() ? QStringLiteral("—") : firma.vkn));
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    baslik->setTextFormat(Qt::PlainText);
    dikey->addWidget(baslik);
    sekmeler = new QTabWidget;
    dikey->addWidget(sekmeler, 1);
    auto* kutu = new QDialogButtonBox;
    QPushButton* kapat = kutu->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    // Keeps Enter from pressing the button and closing the report.
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    dikey->addWidget(kutu);

    const QList<Json> kartlar = dizi(rapor_, "kartlar");
    const QList<Json> hatalar = dizi(rapor_, "hatalar");
    // Each call appends its own tab, so the order of the calls is the order of the tabs.
    _ozet_sekmesi_kur(kartlar, int(hatalar.size()));
    _tevkifat_sekmesi_kur();
    _kaynak_sekmesi_kur(kartlar);
    _hata_sekmesi_kur(hatalar);
    sekmeler->setCurrentIndex(0);
}

// Five figures and the warnings.
void FirmaRaporuDiyalogu::_ozet_sekmesi_kur(const QList<Json>& kartlar, int hata_sayisi) {
    auto* ozet = new QWidget;
    auto* od = new QVBoxLayout(ozet);
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    QString son;
    int yeni = 0;
    for (const Json& k : kartlar) {
        // The latest query is found by comparing texts, which relies on the stored times sorting
        // as text in time order. A card without a time never wins, because an empty text is the
        // smallest.
        if (m(k, "zaman") > son) son = m(k, "zaman");
        yeni += n(k, "kaydedilen");
    }
    const int tevkifat = n(rapor_, "alis_tevkifat");
    struct Kart {
        QString baslik, deger, renk, ipucu;
    };
    // An empty colour leaves the figure in the normal text colour. A zero count of new or withheld
    // invoices is shown as a dash, while no errors reads "yok" in the colour for success.
    const QList<Kart> kartlar_{
        {QStringLiteral("SON SORGU"), son.isEmpty() ? QStringLiteral("—") : en::_zaman_tr(son), {},
         QStringLiteral("Bu firmanın kaynaklarının en son sorgulandığı zaman")},
        {QStringLiteral("FATURA"), QString::number(belgeler_.size()), {},
         QStringLiteral("Velon'daki tekil fatura sayısı (birden çok kaynakta görünen bir kez)")},
        {QStringLiteral("YENİ GELEN"), yeni ? QString::number(yeni) : QStringLiteral("—"), yeni ? QString(bicim::RENK_OK) : QString(),
         QStringLiteral("Son sorguda Velon'ya kaydedilen yeni fatura")},
        {QStringLiteral("ALIŞ TEVKİFAT"), tevkifat ? QString::number(tevkifat) : QStringLiteral("—"),
         tevkifat ? QString(bicim::RENK_UYARI) : QString(), QStringLiteral("Tevkifatlı alış faturası (KDV2) — 'Tevkifatlı Faturalar' sekmesi")},
        {QStringLiteral("HATA"), hata_sayisi == 0 ? QStringLiteral("yok") : QString::number(hata_sayisi),
         hata_sayisi == 0 ? QString(bicim::RENK_OK) : QString(bicim::RENK_HATA), QStringLiteral("Ayrıntı ve ne yapılacağı 'Hatalar' sekmesinde")},
    };
    for (int i = 0; i < kartlar_.size(); ++i) {
        auto* f = new QFrame;
        f->setObjectName(QStringLiteral("kart"));
        f->setToolTip(kartlar_[i].ipucu);
        auto* fd = new QVBoxLayout(f);
        fd->setContentsMargins(10, 6, 10, 6);
        auto* b = new QLabel(kartlar_[i].baslik);
        b->setObjectName(QStringLiteral("kartBaslik"));
        auto* d = new QLabel(kartlar_[i].deger);
        d->setFont(bicim::kalin(12));
        if (!kartlar_[i].renk.isEmpty()) d->setStyleSheet(QStringLiteral("color: %1;").arg(kartlar_[i].renk));
        // The colour is also kept as a property, where it can be read without taking the style
        // sheet apart.
        d->setProperty("renk", kartlar_[i].renk);
        fd->addWidget(b);
        fd->addWidget(d);
        g->addWidget(f, 0, i);
        // Collected in card order: last query, invoices, new ones, withholding, errors.
        kart_degerleri << d;
    }
    od->addLayout(g);
    const QStringList uy = firma_uyarilari(rapor_);
    uyarilar = new QLabel(uy.join(QStringLiteral(" · ")));
    uyarilar->setObjectName(QStringLiteral("altbaslik"));
    uyarilar->setWordWrap(true);
    uyarilar->setVisible(!uy.isEmpty());
    od->addWidget(uyarilar);
    od->addStretch(1);
    sekmeler->addTab(ozet, QStringLiteral("Özet"));
}

// The purchase invoices under withholding of the chosen period.
void FirmaRaporuDiyalogu::_tevkifat_sekmesi_kur() {
    auto* tev = new QWidget;
    auto* td = new QVBoxLayout(tev);
    auto* ts = new QHBoxLayout;
    ts->addWidget(new QLabel(QStringLiteral("Dönem:")));
    donem_kutusu = new QComboBox;
    donem_kutusu->setToolTip(QStringLiteral("Fatura tarihine göre (KDV2 beyanname ayı)."));
    // With an empty period this is every purchase invoice under withholding. It supplies the
    // months for the box and the count in the tab title, which therefore stays the same when
    // another period is chosen.
    const QList<Json> tum = en::alis_tevkifat_belgeleri(belgeler_, {}, this->bugun());
    donem_kutusu_doldur(donem_kutusu, en::belge_aylari(tum), std::nullopt, QStringLiteral("onceki_ay"), this->bugun());
    ts->addWidget(donem_kutusu);
    tevkifat_notu = new QLabel;
    tevkifat_notu->setObjectName(QStringLiteral("altbaslik"));
    ts->addWidget(tevkifat_notu, 1);
    dugme_excel = bicim::kucuk_dugme(QStringLiteral("Excel'e Aktar"), {}, nullptr);
    dugme_excel->setAutoDefault(false);
    ts->addWidget(dugme_excel);
    td->addLayout(ts);
    tevkifat_tablosu = tablo_yap(T_BASLIK());
    tevkifat_tablosu->setAlternatingRowColors(true);
    td->addWidget(tevkifat_tablosu, 1);
    sekmeler->addTab(tev, QStringLiteral("Tevkifatlı Faturalar (%1)").arg(tum.size()));
    // Connected only after the box has been filled, so the first fill of the table is the explicit
    // call below.
    connect(donem_kutusu, &QComboBox::currentIndexChanged, this, &FirmaRaporuDiyalogu::tevkifat_doldur);
    connect(dugme_excel, &QPushButton::clicked, this, &FirmaRaporuDiyalogu::_excele_aktar);
    tevkifat_doldur();
}

void FirmaRaporuDiyalogu::_excele_aktar() {
    const QString yol = tevkifat_excel();
    // An empty path means that writing failed; `tevkifat_excel` has then already put the reason in
    // the note, and no download is announced.
    if (!yol.isEmpty()) indirme_bildir({yol}, dugme_excel);
}

// One line per source.
void FirmaRaporuDiyalogu::_kaynak_sekmesi_kur(const QList<Json>& kartlar) {
    auto* kay = new QWidget;
    auto* kd = new QVBoxLayout(kay);
    // Either the note or the table is built, never both; `_kaynak_satiri` writes to the table and
    // is called only where it exists.
    if (kartlar.isEmpty()) {
        kaynak_bos = new QLabel(QStringLiteral("Bu firmada sorgulanmış kaynak yok."));
        kaynak_bos->setObjectName(QStringLiteral("altbaslik"));
        kd->addWidget(kaynak_bos);
        kd->addStretch(1);
    } else {
        kaynak_tablosu = tablo_yap({QStringLiteral("KAYNAK"), QStringLiteral("DURUM"), QStringLiteral("FATURA"), QStringLiteral("SON SORGU"),
                                    QStringLiteral("ARALIK"), QStringLiteral("GETİR (bulunan · yeni · vardı)"), QStringLiteral("KONTÖR")});
        kaynak_tablosu->setAlternatingRowColors(true);
        kaynak_tablosu->setRowCount(int(kartlar.size()));
        for (int r = 0; r < kartlar.size(); ++r) _kaynak_satiri(r, kartlar[r]);
        kaynak_tablosu->resizeColumnsToContents();
        kd->addWidget(kaynak_tablosu, 1);
    }
    sekmeler->addTab(kay, QStringLiteral("Kaynaklar (%1)").arg(kartlar.size()));
}

void FirmaRaporuDiyalogu::_kaynak_satiri(int r, const Json& k) {
    // A source that is no longer marked for the company keeps its row with "(kaldırıldı)" after
    // the name; a card without the field counts as unmarked.
    const bool isaretli = k.value("isaretli", false);
    kaynak_tablosu->setItem(r, 0, oge(m(k, "ad") + (isaretli ? QString() : QStringLiteral(" (kaldırıldı)")), false));
    const auto [dm, renk] = durum_gorunumu(m(k, "durum"));
    QTableWidgetItem* od_ = oge(dm, false);
    if (!renk.isEmpty()) od_->setForeground(QColor(renk));
    kaynak_tablosu->setItem(r, 1, od_);
    const int belge = n(k, "belge");
    QTableWidgetItem* fo = oge(belge ? QString::number(belge) : QStringLiteral("—"), false);
    fo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kaynak_tablosu->setItem(r, 2, fo);
    const QString zaman = m(k, "zaman");
    kaynak_tablosu->setItem(r, 3, oge(zaman.isEmpty() ? QStringLiteral("—") : en::_zaman_tr(zaman), false));
    // Without a query time the source has no queried range either, so the dash also avoids showing
    // a lone "–" between two empty dates.
    kaynak_tablosu->setItem(r, 4, oge(zaman.isEmpty() ? QStringLiteral("—") : QStringLiteral("%1 – %2").arg(m(k, "bas"), m(k, "bit")), false));
    // The three fetch figures are shown only when the field is a true boolean, so a source that
    // was not fetched shows a dash and not "0 · 0 · 0". With 12 found, 3 saved and 9 already
    // there, the cell reads "12 · 3 · 9".
    const bool getir = k.contains("getir") && k["getir"].is_boolean() && k["getir"].get<bool>();
    kaynak_tablosu->setItem(r, 5, oge(getir ? QStringLiteral("%1 · %2 · %3").arg(QString::number(n(k, "bulunan")), QString::number(n(k, "kaydedilen")),
                                                                              QString::number(n(k, "mevcut")))
                                            : QStringLiteral("—"),
                                      false));
    // Read as text and not as a count, so a stored 0 appears as "0" and only a missing value
    // becomes a dash.
    const QString kontor = m(k, "kontor");
    kaynak_tablosu->setItem(r, 6, oge(kontor.isEmpty() ? QStringLiteral("—") : kontor, false));
}

// The error history with advice.
void FirmaRaporuDiyalogu::_hata_sekmesi_kur(const QList<Json>& hatalar) {
    auto* hw = new QWidget;
    auto* hd = new QVBoxLayout(hw);
    hata_tablosu = tablo_yap({QStringLiteral("ZAMAN"), QStringLiteral("KAYNAK"), QStringLiteral("HATA"), QStringLiteral("NE YAPILMALI")});
    hata_tablosu->setWordWrap(true);
    hata_tablosu->setRowCount(int(hatalar.size()));
    for (int r = 0; r < hatalar.size(); ++r) {
        const Json& h = hatalar[r];
        hata_tablosu->setItem(r, 0, oge(en::_zaman_tr(m(h, "zaman"))));
        hata_tablosu->setItem(r, 1, oge(m(h, "kaynak")));
        hata_tablosu->setItem(r, 2, oge(m(h, "mesaj")));
        hata_tablosu->setItem(r, 3, oge(m(h, "oneri")));
    }
    hata_tablosu->resizeColumnToContents(0);
    hata_tablosu->resizeColumnToContents(1);
    // Message and advice share the width that the first two columns leave free.
    hata_tablosu->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    hata_tablosu->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Comes after the column widths are settled, because the height of a wrapped text depends on
    // the width of its column.
    hata_tablosu->resizeRowsToContents();
    hd->addWidget(hata_tablosu, 1);
    sekmeler->addTab(hw, QStringLiteral("Hatalar (%1)").arg(hatalar.size()));
}

// A valid date given to the constructor stays fixed; otherwise the system date is read on each
// call, so relative periods follow the calendar while the dialog is open.
QDate FirmaRaporuDiyalogu::bugun() const { return bugun_.isValid() ? bugun_ : QDate::currentDate(); }

// The one place where the chosen period is applied; the table and the export both go through it,
// so a change to the filter reaches both.
QList<Json> FirmaRaporuDiyalogu::tevkifat_belgeleri() const {
    return en::alis_tevkifat_belgeleri(belgeler_, donem_kutusu->currentData().toString(), bugun());
}

void FirmaRaporuDiyalogu::tevkifat_doldur() {
    const QList<Json> l = tevkifat_belgeleri();
    // Drops surplus rows from the previous period; in the rows that stay, `setItem` replaces and
    // deletes the old items.
    tevkifat_tablosu->setRowCount(int(l.size()));
    static const char* const ALANLAR[] = {"tarih", "no", "tur", "unvan", "vkn", "kaynak"};
    for (int r = 0; r < l.size(); ++r)
        for (int c = 0; c < 6; ++c) tevkifat_tablosu->setItem(r, c, oge(m(l[r], ALANLAR[c])));
    tevkifat_notu->setText(l.isEmpty() ? QStringLiteral("Bu dönemde tevkifatlı alış faturası yok.")
                                       : QStringLiteral("%1 tevkifatlı alış faturası — KDV2 beyannamesi verilecek").arg(l.size()));
    // With no rows there is nothing to export, so the button is off until a period with invoices
    // is chosen.
    dugme_excel->setEnabled(!l.isEmpty());
    tevkifat_tablosu->resizeColumnsToContents();
    // The name column takes the width left over once the others have been fitted to their
    // contents.
    tevkifat_tablosu->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
}

// Writes the chosen period's rows and returns the path, or an empty text on failure. An empty
// argument makes it choose the target from the company's name and the period. Either way the
// outcome replaces the note above the table until the next refill.
QString FirmaRaporuDiyalogu::tevkifat_excel(const QString& yol_) {
    const QList<Json> l = tevkifat_belgeleri();
    // Declared outside the `try` so that the handler can pass the path to the error sentence; it
    // is still empty if finding the target is what failed.
    QString yol = yol_;
    static const char* const ALANLAR[] = {"tarih", "no", "tur", "unvan", "vkn", "kaynak"};
    QList<QStringList> satirlar;
    for (const Json& b : l) {
        QStringList s;
        for (const char* a : ALANLAR) s << m(b, a);
        satirlar << s;
    }
    // Finding the target is inside the `try` as well, so a failure there ends in the note just as
    // a failed write does, and no exception reaches the button's slot.
    try {
        if (yol.isEmpty()) yol = hedef_yolu(tevkifat_dosya_adi(firma_, donem_anahtari(donem_kutusu->currentData().toString())));
        cekirdek::entegrasyon::tablo_kitabi(yol, QStringLiteral("Tevkifatlı Alış"), {}, T_BASLIK(), satirlar);
    } catch (...) {
        tevkifat_notu->setText(QStringLiteral("Excel yazılamadı: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol)));
        return {};
    }
    tevkifat_notu->setText(QStringLiteral("%1 fatura Excel'e yazıldı: %2").arg(QString::number(l.size()), QFileInfo(yol).fileName()));
    return yol;
}

} // namespace arayuz::entegrasyon
