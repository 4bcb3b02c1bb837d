// The Z history window and the distribution tables (see diyalog_z_gecmis.h).
#include "Arayuz/belge/diyalog_z_gecmis.h"

#include "Altyapi/para.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/havuz.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace arayuz::diyalog_z_gecmis {

namespace z = cekirdek::z_akis;
using altyapi::qs;
using altyapi::ss;
using bicim::SayisalOge;

namespace {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::_metin(fis_ortak::_al(j, anahtar)); }

// A figure read as a number rounded to the cent; 0 when it does not read.
double rakam(const Json& j) { return altyapi::yuvarla2(fis_ortak::_sayi(j).value_or(0.0)); }

// Hands back the same item it was given, so it can wrap an item inside the list passed to
// satir_ekle.
QTableWidgetItem* kalin_oge(QTableWidgetItem* o) {
    o->setFont(bicim::kalin(10));
    return o;
}

QTableWidgetItem* metin_ogesi(const QString& t, bool kod = false) {
    auto* o = new QTableWidgetItem(t);
    o->setFlags(o->flags() & ~Qt::ItemIsEditable);
    if (kod) o->setFont(bicim::kod_yazitipi());
    return o;
}

// Sorting is switched off and stays off during filling; otherwise a row could move between two
// setItem calls, and the total line would not stay at the bottom. Setting the row count to 0
// deletes the old items, which the table owns.
void temizle(QTableWidget* tablo) {
    tablo->setSortingEnabled(false);
    tablo->setRowCount(0);
}

// The position in the list is the column number. The table takes ownership of the items through
// setItem, so callers create them with new and do not delete them.
void satir_ekle(QTableWidget* tablo, const QList<QTableWidgetItem*>& ogeler) {
    const int r = tablo->rowCount();
    tablo->insertRow(r);
    for (int c = 0; c < ogeler.size(); ++c) tablo->setItem(r, c, ogeler[c]);
}

// The figures as wide as they are, the name column taking the rest. A page that made the name
// column elastic (`bicim::esnek_sutun`, its floor the longest name) keeps it so: stretched, a
// narrow table would squeeze it to nothing beside the figures.
void sutunlari_olc(QTableWidget* tablo) {
    // An elastic column is recognised by a direct child object of the table named "esnekSutun"
    // whose "sutun" property holds the column index. One that points to column 0 is enough to
    // leave the name column alone.
    bool esnek = false;
    for (const QObject* o : tablo->findChildren<QObject*>(QStringLiteral("esnekSutun"), Qt::FindDirectChildrenOnly))
        esnek = esnek || o->property("sutun").toInt() == 0;
    if (!esnek) tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < tablo->columnCount(); ++c)
        tablo->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

} // namespace

// Turns a date written year first into day.month.year and ignores what follows the tenth
// character: "2024-03-05 14:20" becomes "05.03.2024". Text in another form comes back unchanged,
// so a value that cannot be read is still shown.
QString _tr_tarih(const QString& t) {
    // The length test stands before t[4], so a short text is never indexed past its end.
    if (const auto g = fis_ortak::havuz_gunu(t.left(10)); g && t.left(10).size() == 10 && t[4] == u'-')
        return g->toString(QStringLiteral("dd.MM.yyyy"));
    return t;
}

// Refills the table from an object that maps each rate to its net, VAT and gross figures, and
// returns the totals it shows. Something other than an object leaves the table empty and the
// totals at zero.
KdvToplami kdv_ozet_doldur(QTableWidget* tablo, const Json& dagilim) {
    temizle(tablo);
    QList<std::pair<double, const Json*>> oranlar;
    if (dagilim.is_object()) {
        for (auto it = dagilim.begin(); it != dagilim.end(); ++it) {
            bool ok = false;
            const double oran = qs(it.key()).trimmed().toDouble(&ok);
            if (ok && std::isfinite(oran)) oranlar.append({oran, &it.value()});
        }
    }
    // The object's keys are text, in which "10" comes before "8"; comparing the parsed numbers
    // puts the rates in ascending order. Two spellings of one rate keep the order they had.
    std::stable_sort(oranlar.begin(), oranlar.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    altyapi::KurusToplami net, kdv, brut;
    for (const auto& [oran, deger] : oranlar) {
        const double n = rakam(fis_ortak::_al(*deger, "net"));
        const double k = rakam(fis_ortak::_al(*deger, "kdv"));
        const double b = rakam(fis_ortak::_al(*deger, "brut"));
        // The totals add the rounded figures that stand in the rows, so the last line matches what
        // a reader adds up. Three amounts of 10.004 are shown as 10.00 each and total 30.00, not
        // 30.01.
        net += n;
        kdv += k;
        brut += b;
        satir_ekle(tablo, {metin_ogesi(z::oran_metni(oran), true), new SayisalOge(n), new SayisalOge(k), new SayisalOge(b)});
    }
    // The gross total comes first in this initialiser, while the table shows net, VAT and gross in
    // that order. The named members used for the row below keep the two orders apart.
    KdvToplami t{brut.tl(), net.tl(), kdv.tl()};
    if (!oranlar.isEmpty())
        satir_ekle(tablo, {kalin_oge(metin_ogesi(QStringLiteral("GENEL TOPLAM"))), kalin_oge(new SayisalOge(t.net)),
                           kalin_oge(new SayisalOge(t.kdv)), kalin_oge(new SayisalOge(t.brut))});
    sutunlari_olc(tablo);
    return t;
}

// Converts typed figures to the JSON form an entry carries, so both sources go through the same
// parsing, rounding and totals.
KdvToplami kdv_ozet_doldur(QTableWidget* tablo, const std::map<double, z::KdvDagilimi>& dagilim) {
    return kdv_ozet_doldur(tablo, z::_kdv_dagilim_json(dagilim));
}

// Refills the collection table and returns its total. Unlike the VAT table, where an unreadable
// figure counts as 0, a type whose amount cannot be read gets no row here; an amount of zero does
// get one.
double tahsilat_ozet_doldur(QTableWidget* tablo, const Json& dagilim) {
    temizle(tablo);
    QMap<QString, QString> etiketler;
    // A type without a label is shown by its code. The lookup below falls back to the code too, so
    // a type missing from the list remains visible.
    for (const auto& [tur, etiket] : z::tahsilat_turleri()) etiketler.insert(tur, etiket.isEmpty() ? tur : etiket);
    const QString KOPRU = QStringLiteral("kopru");
    QStringList turler;
    if (dagilim.is_object())
        for (auto it = dagilim.begin(); it != dagilim.end(); ++it) turler << qs(it.key());
    // Types are ordered by code, with the bridge put last whatever its letters say: pos, kopru,
    // nakit become nakit, pos, kopru. When exactly one side is the bridge, the other side goes
    // first.
    std::sort(turler.begin(), turler.end(), [&](const QString& a, const QString& b) {
        if ((a == KOPRU) != (b == KOPRU)) return b == KOPRU;
        return a < b;
    });
    altyapi::KurusToplami toplam;
    int satir = 0;
    for (const QString& tur : turler) {
        // The object is const here, and its operator[] requires a key that exists. That holds
        // because turler was filled from the keys of this same object.
        const auto tutar = fis_ortak::_sayi(dagilim[ss(tur)]);
        if (!tutar) continue;
        const double t = altyapi::yuvarla2(*tutar);
        toplam += t;
        auto* etiket = metin_ogesi(tur == KOPRU ? KOPRU_ETIKETI : etiketler.value(tur, tur));
        if (tur == KOPRU) etiket->setForeground(QColor(bicim::RENK_UYARI));
        satir_ekle(tablo, {etiket, new SayisalOge(t)});
        ++satir;
    }
    // Counts the rows written rather than the types found, so an object holding nothing but
    // unreadable amounts does not end up with a lone total line.
    if (satir > 0)
        satir_ekle(tablo, {kalin_oge(metin_ogesi(QStringLiteral("TOPLAM"))), kalin_oge(new SayisalOge(toplam.tl()))});
    sutunlari_olc(tablo);
    return toplam.tl();
}

double tahsilat_ozet_doldur(QTableWidget* tablo, const std::map<QString, double>& dagilim) {
    Json j = Json::object();
    for (const auto& [tur, tutar] : dagilim) j[ss(tur)] = tutar;
    return tahsilat_ozet_doldur(tablo, j);
}

// Leaves 120 pixels of the screen free in each direction, then keeps the size between 560 x 420
// and 960 x 660. A 1366 x 768 area gives 960 x 648; one of 600 x 480 gives the lower limit.
QSize _pencere_boyu(int genislik, int yukseklik) {
    return {std::min(960, std::max(560, genislik - 120)), std::min(660, std::max(420, yukseklik - 120))};
}

// The order of the building steps matters: the tab widget must exist before the three pages are
// added, the pages appear in the order of the calls, and the file buttons must be created before
// they are connected. An entry that is not an object is replaced by an empty one, so the window
// still opens with placeholders.
ZGecmisDiyalogu::ZGecmisDiyalogu(const QString& firma_adi, const Json& kayit, QWidget* ust)
    : QDialog(ust), _firma(firma_adi), _kayit(kayit.is_object() ? kayit : Json::object()) {
    const QString donem = metin(_kayit, "donem");
    setWindowTitle(QStringLiteral("Z Raporu — %1 (Geçmiş)").arg(donem.isEmpty() ? QStringLiteral("?") : donem));
    auto* kok = new QVBoxLayout(this);
    kok->setSpacing(8);

    const QString zaman = metin(_kayit, "zaman");
    // Just the value "aylik" is shown as monthly; another or a missing value reads as daily.
    const QString kip = metin(_kayit, "kip") == QStringLiteral("aylik") ? QStringLiteral("aylık tek fiş")
                                                                        : QStringLiteral("günlük fiş");
    const auto tamsayi = [&](const char* a) { return int(fis_ortak::_sayi(fis_ortak::_al(_kayit, a)).value_or(0)); };
    _kimlik = new bicim::EtiketDar(
        QStringLiteral("Kaydedildi: %1   ·   %2 kayıt   ·   %3 fiş   ·   Brüt %4 TL   ·   KDV %5 TL   ·   %6")
            .arg(zaman.isEmpty() ? QStringLiteral("?") : zaman, QString::number(tamsayi("kayit_sayisi")),
                 QString::number(tamsayi("fis_sayisi")), bicim::para(rakam(fis_ortak::_al(_kayit, "toplam_brut"))),
                 bicim::para(rakam(fis_ortak::_al(_kayit, "toplam_kdv"))), kip),
        this);
    _kimlik->setFont(bicim::kalin(11));
    kok->addWidget(_kimlik);

    _sekmeler = new QTabWidget(this);
    kok->addWidget(_sekmeler, 1);

    _ozeti_kur();
    _fisleri_kur();
    _kayitlari_kur();
    _alt_seridi_kur(kok);
    _dosya_dugmelerini_bagla();

    // The size depends on the available area of the window's screen. If no screen is found, the
    // dialog keeps the size its layout gives it.
    if (const QScreen* ekran = bicim::pencere_ekrani(this)) {
        const QRect a = ekran->availableGeometry();
        bicim::ekrana_yerlestir(this, _pencere_boyu(a.width(), a.height()));
    }
}

// "Özet": the VAT and collection distributions, each table as tall as its rows ask, and the bridge note.
void ZGecmisDiyalogu::_ozeti_kur() {
    auto* ozet = new QWidget;
    auto* oz = new QVBoxLayout(ozet);
    oz->setContentsMargins(0, 8, 0, 0);
    oz->setSpacing(6);
    auto* b1 = new QLabel(QStringLiteral("KDV'ye göre dağılım"));
    b1->setFont(bicim::kalin(11));
    oz->addWidget(b1);
    _tablo_kdv = sekme_pos::_tablo({QStringLiteral("KDV Oranı"), QStringLiteral("Matrah (Net)"), QStringLiteral("KDV"),
                                    QStringLiteral("Toplam (KDV Dahil)")},
                                   false);
    oz->addWidget(_tablo_kdv, 2);
    kdv_ozet_doldur(_tablo_kdv, fis_ortak::_al(_kayit, "kdv_dagilim"));
    auto* b2 = new QLabel(QStringLiteral("Tahsilat dağılımı (borç ayağı)"));
    b2->setFont(bicim::kalin(11));
    oz->addWidget(b2);
    _tablo_tahsilat = sekme_pos::_tablo({QStringLiteral("Tahsilat"), QStringLiteral("Tutar")}, false);
    oz->addWidget(_tablo_tahsilat, 1);
    tahsilat_ozet_doldur(_tablo_tahsilat, fis_ortak::_al(_kayit, "tahsilat_dagilim"));
    // Each table's share of the height follows its rows: neither hides its total line while
    // the other has empty room.
    oz->setStretchFactor(_tablo_kdv, _tablo_kdv->rowCount() + 1);
    oz->setStretchFactor(_tablo_tahsilat, _tablo_tahsilat->rowCount() + 1);
    // The note is made only when the bridge amount reads as a number and does not equal zero as
    // money, so an entry without a bridge shows no warning.
    if (const auto kopru = fis_ortak::_sayi(fis_ortak::_al(_kayit, "toplam_kopru")); kopru && !altyapi::para_esit(*kopru, 0)) {
        _kopru_notu = new bicim::EtiketDar(
            QStringLiteral("⚠ %1 TL köprü hesapta — dönem sonunda kasa/POS kayıtlarıyla kapatılmalı.")
                .arg(bicim::para(altyapi::yuvarla2(*kopru))));
        _kopru_notu->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(bicim::RENK_UYARI)));
        oz->addWidget(_kopru_notu);
    }
    _sekmeler->addTab(ozet, QStringLiteral("Özet"));
}

// "Fişler": the vouchers the entry wrote.
void ZGecmisDiyalogu::_fisleri_kur() {
    auto* fis_sayfasi = new QWidget;
    auto* fs = new QVBoxLayout(fis_sayfasi);
    fs->setContentsMargins(0, 8, 0, 0);
    _tablo_fisler = sekme_pos::_tablo({QStringLiteral("Fiş No"), QStringLiteral("Fiş Tarihi"), QStringLiteral("Açıklama"),
                                       QStringLiteral("Satır"), QStringLiteral("Tutar")},
                                      false);
    // A missing or malformed list leaves the page with an empty table, and an element that is not
    // an object is passed over without stopping the rest.
    if (const Json& fisler = fis_ortak::_al(_kayit, "fisler"); fisler.is_array()) {
        for (const Json& f : fisler) {
            if (!f.is_object()) continue;
            const auto satir = fis_ortak::_sayi(fis_ortak::_al(f, "satir"));
            const auto tutar = fis_ortak::_sayi(fis_ortak::_al(f, "tutar"));
            satir_ekle(_tablo_fisler,
                       {metin_ogesi(metin(f, "no"), true), metin_ogesi(_tr_tarih(metin(f, "tarih"))),
                        metin_ogesi(metin(f, "aciklama")),
                        new SayisalOge(satir.value_or(0), QString::number(qint64(satir.value_or(0)))),
                        tutar ? new SayisalOge(altyapi::yuvarla2(*tutar)) : new SayisalOge(0, QStringLiteral("—"))});
        }
    }
    _tablo_fisler->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    bicim::tutar_sutunlari(_tablo_fisler, {4});
    fs->addWidget(_tablo_fisler);
    _sekmeler->addTab(fis_sayfasi, QStringLiteral("Fişler"));
}

// "Z Kayıtları": the entry's records still in the pool, in date order.
void ZGecmisDiyalogu::_kayitlari_kur() {
    // If the pool cannot be read, the list stays empty and the page is still built, with a count
    // of 0 in its title and the note below the table. The rest of the window remains usable.
    QList<Json> kayitlar;
    try {
        kayitlar = z::gecmis_kayitlari(_firma, metin(_kayit, "id"));
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    // The key is the date, or the period for a record without a date, compared as text; within one
    // date the number decides. That number is compared as an integer, so 9 comes before 10.
    const auto sira = [](const Json& k) {
        const QString t = metin(k, "tarih");
        return std::make_pair(t.isEmpty() ? metin(k, "donem") : t, int(fis_ortak::_sayi(fis_ortak::_al(k, "no")).value_or(0)));
    };
    std::stable_sort(kayitlar.begin(), kayitlar.end(), [&](const Json& a, const Json& b) { return sira(a) < sira(b); });
    auto* kayit_sayfasi = new QWidget;
    auto* ks = new QVBoxLayout(kayit_sayfasi);
    ks->setContentsMargins(0, 8, 0, 0);
    _tablo_kayitlar = sekme_pos::_tablo({QStringLiteral("Tarih"), QStringLiteral("Tür"), QStringLiteral("Z No"),
                                         QStringLiteral("Brüt"), QStringLiteral("KDV"), QStringLiteral("Tahsilat")},
                                        false);
    for (const Json& k : kayitlar) {
        QString gun = metin(k, "tarih");
        if (gun.isEmpty()) gun = metin(k, "donem");
        if (gun.isEmpty()) gun = QStringLiteral("—");
        const QString zno = metin(k, "z_no");
        QStringList turler;
        // Collects the types whose amount reads and is not zero. If none remains, the cell says
        // that the amount goes to the bridge and takes the warning colour.
        if (const Json& th = fis_ortak::_al(k, "tahsilat"); th.is_array())
            for (const Json& t : th)
                if (const auto tutar = fis_ortak::_sayi(fis_ortak::_al(t, "tutar")); tutar && !altyapi::para_esit(*tutar, 0))
                    turler << metin(t, "tur");
        auto* tahsilat = metin_ogesi(turler.isEmpty() ? QStringLiteral("— (köprüye)") : turler.join(QStringLiteral(" + ")));
        if (turler.isEmpty()) tahsilat->setForeground(QColor(bicim::RENK_UYARI));
        satir_ekle(_tablo_kayitlar,
                   {metin_ogesi(gun, true),
                    metin_ogesi(metin(k, "tur") == QStringLiteral("aylik") ? QStringLiteral("Aylık") : QStringLiteral("Günlük")),
                    metin_ogesi(zno.isEmpty() ? QStringLiteral("—") : zno), new SayisalOge(z::kayit_brut(k)),
                    new SayisalOge(z::kayit_kdv(k)), tahsilat});
    }
    _tablo_kayitlar->horizontalHeader()->setStretchLastSection(true);
    ks->addWidget(_tablo_kayitlar);
    if (kayitlar.isEmpty()) {
        _kayit_notu = new QLabel(KAYIT_BULUNAMADI);
        _kayit_notu->setObjectName(QStringLiteral("altbaslik"));
        _kayit_notu->setWordWrap(true);
        ks->addWidget(_kayit_notu);
    }
    _sekmeler->addTab(kayit_sayfasi, QStringLiteral("Z Kayıtları (%1)").arg(kayitlar.size()));
}

// The information line and the buttons under the tabs.
void ZGecmisDiyalogu::_alt_seridi_kur(QVBoxLayout* kok) {
    // Starts empty and is filled by _geri_al when a restore fails or finds nothing, the cases in
    // which the window stays open.
    _bilgi = new bicim::EtiketDar(QString(), this);
    _bilgi->setObjectName(QStringLiteral("altbaslik"));
    kok->addWidget(_bilgi);

    auto* satir = new QHBoxLayout;
    _dugme_geri = new QPushButton(GERI_AL_DUGMESI, this);
    _dugme_geri->setAutoDefault(false);
    _dugme_geri->setToolTip(QStringLiteral(
        "Bu raporun kayıtlarını çalışma alanına geri alır; geçmiş girdisi silinir, fiş DOSYASI silinmez. Geri alınan "
        "kayıtlar sonraki üretime girer — mevcut fişi yeniden üretmeden Velon'ya yüklemeyin."));
    _dugme_xlsx = new QPushButton(QStringLiteral("Velon Dosyasını Aç"), this);
    _dugme_rapor = new QPushButton(QStringLiteral("Aktarım Raporu"), this);
    _dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    for (QPushButton* d : {_dugme_xlsx, _dugme_rapor}) d->setAutoDefault(false);
    // Enter closes the window. The other three buttons have auto-default switched off, so a
    // focused one does not take Enter and start a restore or open a file.
    _dugme_kapat->setDefault(true);
    satir->addWidget(_dugme_geri);
    satir->addStretch(1);
    satir->addWidget(_dugme_xlsx);
    satir->addWidget(_dugme_rapor);
    satir->addWidget(_dugme_kapat);
    kok->addLayout(satir);
}

// The file buttons open the entry's files where they still stand; the others close or restore.
void ZGecmisDiyalogu::_dosya_dugmelerini_bagla() {
    // The first path is the voucher file, the second the transfer report. If the lookup throws,
    // both stay empty and both file buttons are disabled, while restoring and closing still work.
    std::pair<QString, QString> yollar;
    try {
        yollar = z::gecmis_dosya_yollari(_firma, _kayit);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    _dugme_xlsx->setEnabled(!yollar.first.isEmpty());
    if (yollar.first.isEmpty())
        _dugme_xlsx->setToolTip(QStringLiteral("Fiş dosyası bulunamadı — silinmiş olabilir. Gerekirse 'Çalışma Alanına "
                                               "Geri Al' + 'Z Fişini Üret'."));
    _dugme_rapor->setEnabled(!yollar.second.isEmpty());
    // The paths are captured by value because yollar ends with this function and the click comes
    // later.
    connect(_dugme_xlsx, &QPushButton::clicked, this, [x = yollar.first] { sekme_pos::_ac(x); });
    connect(_dugme_rapor, &QPushButton::clicked, this, [r = yollar.second] { sekme_pos::_ac(r); });
    // Closing ends in reject(), whereas a successful restore ends in accept(), so the dialog's
    // result tells the two apart.
    connect(_dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(_dugme_geri, &QPushButton::clicked, this, [this] { _geri_al(); });
}

// Asks first, then lets the core move the records back. Restored records close the window; a
// refusal, a failure or an empty entry leaves it open with a message in the information line.
void ZGecmisDiyalogu::_geri_al() {
    const QString donem = metin(_kayit, "donem");
    // This is the count stored in the entry and serves the question alone. What really came back
    // is the number returned by the core, which the later message uses.
    const int adet = int(fis_ortak::_sayi(fis_ortak::_al(_kayit, "kayit_sayisi")).value_or(0));
    if (!bicim::onay_sor(this, QStringLiteral("Çalışma Alanına Geri Al"),
                         QStringLiteral("%1 dönemine ait %2 kayıt çalışma alanına geri alınsın mı?\n\nGeçmiş girdisi "
                                        "silinir; fiş DOSYASI silinmez. Geri alınan kayıtlar sonraki 'Z Fişini Üret' "
                                        "koşusuna gireceği için mevcut fişi yeniden üretmeden Velon'ya yüklemeyin.")
                             .arg(donem.isEmpty() ? QStringLiteral("?") : donem, QString::number(adet)),
                         QStringLiteral("Geri Al")))
        return;
    const QString id = metin(_kayit, "id");
    int donen = 0;
    QString neden;
    QStringList ayni_gunler;
    try {
        donen = z::gecmis_geri_al(_firma, id, &neden, &ayni_gunler);
    } catch (...) {
        // The window stays open with the restore button enabled, so the user can try again after
        // reading the cause.
        _bilgi->setText(cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    if (donen > 0) {
        // Set before accept() so that the caller finds it when the dialog returns. It remains
        // untouched on the paths where no record came back.
        geri_alindi = true;
        // A returned day the work area already held is said before the window closes: both
        // records carry it, and production refuses the day approved twice.
        if (!ayni_gunler.isEmpty())
            modal::bildir(this, QMessageBox::Warning, QStringLiteral("Aynı Z günü çalışma alanında da var"),
                          QStringLiteral("%1 kayıt geri alındı; şu günler çalışma alanında zaten vardı:\n\n%2")
                              .arg(QString::number(donen), ayni_gunler.join(u'\n')));
        accept();
        return;
    }
    // Nothing came back: either the entry had no records left (the core dropped it) or the
    // pool could not be written (the entry stays).
    bool duruyor = true;
    try {
        const auto liste = z::gecmis_listesi(_firma);
        duruyor = std::any_of(liste.begin(), liste.end(), [&](const Json& g) { return metin(g, "id") == id; });
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    if (duruyor) {
        // The refusal's own cause (the history file or the pool, held or refused by the disk).
        _bilgi->setText(neden.isEmpty() ? GERI_ALINAMADI : cekirdek::serbest_akis::geri_alinamadi_cumlesi(neden));
    } else {
        _bilgi->setText(KAYITLAR_YOKTU);
        // The entry has left the history, so another attempt would have nothing to restore.
        _dugme_geri->setEnabled(false);
    }
}

} // namespace arayuz::diyalog_z_gecmis
