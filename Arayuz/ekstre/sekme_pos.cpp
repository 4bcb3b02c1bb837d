// The POS commission tab and its shared helpers (see sekme_pos.h).
#include "Arayuz/ekstre/sekme_pos.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QUrl>

namespace arayuz::sekme_pos {

// Builds an empty, read-only table in the tab's common look. With siralama true, sorting is live
// at once and a row can jump as soon as its sort cell is set, so such a table must have sorting
// turned off while it is filled. Callers that pass false either turn it on after filling or leave
// the rows in fill order.
QTableWidget* _tablo(const QStringList& basliklar, bool siralama, QWidget* ust) {
    auto* t = new QTableWidget(0, int(basliklar.size()), ust);
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->setShowGrid(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setSortingEnabled(siralama);
    return t;
}

// Opens a file with the desktop's default program. An empty path or a missing file does nothing,
// so buttons can call this without checking first. The path is made absolute because a relative
// one would not give a usable file URL.
void _ac(const QString& yol) {
    if (yol.isEmpty() || !QFileInfo::exists(yol)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(yol).absoluteFilePath()));
}

// Turns a date, a date-time or a text into a day number used as a sort value. Day 1 is 1 January
// of year 1, so 1 January 2024 gives 738886. Whatever cannot be read as a date gives 0 and sorts
// before every date from year 1 on.
qint64 _gun_damgasi(const QVariant& deger) {
    QDate gun;
    if (deger.typeId() == QMetaType::QDate) {
        gun = deger.toDate();
    } else if (deger.typeId() == QMetaType::QDateTime) {
        gun = deger.toDateTime().date();
    } else if (deger.typeId() == QMetaType::QString) {
        const QString t = deger.toString().trimmed();
        // Only the first ten characters count, so "2024-03-05 10:20" still parses as a day. The
        // dotted form is tried only when the ISO form fails.
        gun = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!gun.isValid()) gun = QDate::fromString(t.left(10), QStringLiteral("dd.MM.yyyy"));
    }
    if (!gun.isValid()) return 0;
    return gun.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1;
}

// Rewrites the status line of a stored result for display and returns other text unchanged.
// "KAYITTAN (05.03.2024) — 3 fiş" becomes "Kayıtlı sonuç · 05.03.2024 — 3 fiş". Without the
// bracketed part, the " · " piece is left out as well.
QString kayitli_metni(const QString& metin) {
    // The bracketed group is optional, and either a long dash or a hyphen may follow it. The dot
    // also matches line breaks, so a status text of several lines keeps its whole tail in the
    // second group.
    static const QRegularExpression kalip(QStringLiteral("^KAYITTAN\\s*(?:\\(([^)]*)\\))?\\s*[—-]\\s*(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = kalip.match(metin);
    if (!m.hasMatch()) return metin;
    const QString gun = m.captured(1).trimmed();
    QString s = QStringLiteral("Kayıtlı sonuç");
    if (!gun.isEmpty()) s += QStringLiteral(" · ") + gun;
    return s + QStringLiteral(" — ") + m.captured(2);
}

// Gives the month key shared by the monthly summary and the drill-down; both must use this
// function or a double-clicked month would find no movements. 5 March 2024 gives "2024-03". The
// zero padding makes text order equal to time order.
QString _ay_anahtari(const QVariant& deger) {
    QDate gun;
    if (deger.typeId() == QMetaType::QDate) gun = deger.toDate();
    else if (deger.typeId() == QMetaType::QDateTime) gun = deger.toDateTime().date();
    if (gun.isValid()) return QStringLiteral("%1-%2").arg(gun.year(), 4, 10, QLatin1Char('0')).arg(gun.month(), 2, 10, QLatin1Char('0'));
    // For a value that is not a valid date, the first seven characters serve as the key, which is
    // the year and month of an ISO text such as "2024-03-05".
    return deger.toString().left(7);
}

// Tells whether a commission percentage lies within the accepted band, both ends included. It is
// first rounded to two decimals so the verdict agrees with the figure on screen: 4.004 is shown as
// 4.00 and judged as 4.00. The small tolerance keeps a rate exactly on a limit from failing
// through binary rounding.
bool oran_bandinda(double oran) {
    const double r = std::round(oran * 100.0) / 100.0;
    return r >= pos_masrafi_aktarim::ORAN_ALT - 1e-9 && r <= pos_masrafi_aktarim::ORAN_UST + 1e-9;
}

QString oran_metni(double oran) { return u'%' + QString::number(oran, 'f', 2); }

// Adds up the slips month by month, by slip date. The map is ordered by its "yyyy-MM" key, so the
// returned list runs from the oldest month to the newest. Rounding after each addition keeps tiny
// binary errors from piling up in the money totals.
QList<AyOzeti> aylik_ozet(const QList<cekirdek::pos_akis::PosFisi>& fisler) {
    QMap<QString, AyOzeti> aylar;
    for (const auto& f : fisler) {
        const QString ay = _ay_anahtari(f.tarih);
        AyOzeti& o = aylar[ay];
        o.ay = ay;
        o.adet += f.adet;
        o.komisyon = altyapi::yuvarla2(o.komisyon + f.komisyon);
        o.net = altyapi::yuvarla2(o.net + f.net);
    }
    return aylar.values();
}

// Collects the accounts that have a POS rule file of their own, each with a flag telling whether
// it also has a statement. The rule path is never empty in the result, and the tab uses it as the
// account's identity. An empty list means that the company has no POS definition.
QList<PosHesap> pos_hesaplari(const cekirdek::firma::Firma& firma) {
    QList<PosHesap> l;
    for (const auto& h : firma.banka_hesaplari)
        if (!h.pos_kural_yolu.isEmpty()) l << PosHesap{h.etiket(), h.pos_kural_yolu, !h.ekstre_yolu.isEmpty(), h.kod};
    // The company-level rule is used only when no account has its own. That entry has an empty
    // label, which the picker shows as "Ana hesap", and takes its code from the account marked as
    // main. The code stays empty when no account is marked.
    if (l.isEmpty() && !firma.pos_kural_yolu.isEmpty()) {
        QString ana;
        for (const auto& h : firma.banka_hesaplari)
            if (h.ana) ana = h.kod;
        l << PosHesap{QString(), firma.pos_kural_yolu, !firma.ekstre_yolu.isEmpty(), ana};
    }
    return l;
}

namespace {

namespace b = arayuz::bicim;
namespace es = arayuz::ekran_sonuc;
namespace ks = cekirdek::kosul;

const QString SOLUK_IPUCU = QStringLiteral(
    "Bu görünüm ÜRETİLMİŞ FİŞTEN okundu; net ve brüt hasılat fişte yazılı değil (fiş yalnız komisyonu taşır).\n"
    "'Yeniden Üret' ekstreyi okur ve bu sütunlar dolar.");

// Makes a date cell that carries the day number beside its text. Sorting by the text alone would
// go wrong, because "05.02.2024" comes before "10.01.2024" as a string.
QTableWidgetItem* tarih_ogesi(const QDateTime& t, bool kod = false) {
    auto* o = new b::SayisalOge(double(_gun_damgasi(t)), t.toString(QStringLiteral("dd.MM.yyyy")), true);
    if (kod) o->setFont(b::kod_yazitipi());
    return o;
}

// Prefers the explicit bank name and otherwise takes the part of S.banka before the first " - ".
// Text without that separator is returned whole.
QString banka_adi(const cekirdek::pos_akis::PosSonucu& S) {
    return !S.banka_adi.isEmpty() ? S.banka_adi : S.banka.section(QStringLiteral(" - "), 0, 0);
}

// Returns a file's last change in milliseconds, or 0 when the path is empty or the file is
// missing. The tab stores this for the rule file to notice later edits.
qint64 degisim_zamani(const QString& yol) {
    const QFileInfo f(yol);
    return yol.isEmpty() || !f.exists() ? 0 : f.lastModified().toMSecsSinceEpoch();
}

} // namespace

// ---- The month drill-down ----

AyDokumuDiyalogu::AyDokumuDiyalogu(const QString& ay_, const QList<cekirdek::pos_akis::PosHareketi>& satirlar_,
                                   bool kayittan_, QWidget* parent, const QString& dosya_koku_)
    : QDialog(parent), ay(ay_), dosya_koku(dosya_koku_), satirlar(satirlar_), kayittan(kayittan_) {
    // This total covers every movement of the month and goes into the window title, where it stays
    // fixed. The counter beside the filter shows the total of the visible rows instead.
    double toplam = 0;
    for (const auto& h : satirlar) toplam = altyapi::yuvarla2(toplam + h.komisyon);
    setWindowTitle(QStringLiteral("%1 POS hareketleri — %2 hareket · %3 TL komisyon").arg(ay).arg(satirlar.size()).arg(b::para(toplam)));
    b::ekrana_yerlestir(this, QSize(1100, 720));
    auto* duzen = new QVBoxLayout(this);
    auto* suz = new QHBoxLayout;
    suz->addWidget(new QLabel(QStringLiteral("Süzgeç:"), this));
    tip = new QComboBox(this);
    // The code stored with each entry is what _suz reads back to choose the comparison. The "bos"
    // kind is not offered here.
    for (const auto& t : ks::ARAMA_TIPLERI)
        if (t.kod != u"bos") tip->addItem(t.etiket.toString(), t.kod.toString());
    tip->setToolTip(QStringLiteral("Metin türleri AÇIKLAMADA arar; tutar türleri POS Masrafı VEYA Banka Hareket Tutarı "
                                   "sütununa bakar — sütunda ne görünüyorsa o, Excel süzgeci gibi."));
    ara = new QLineEdit(this);
    ara2 = new QLineEdit(this);
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("altbaslik"));
    suz->addWidget(tip);
    suz->addWidget(ara, 2);
    suz->addWidget(ara2, 1);
    suz->addWidget(sayac, 1);
    duzen->addLayout(suz);
    tablo = _tablo({QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("POS Masrafı"),
                    QStringLiteral("Banka Hareket Tutarı")},
                   false, this);
    tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const auto& h = satirlar[r];
        const QString fis = QStringLiteral("Fiş: %1   Evrak: %2").arg(h.fis_no, h.evrak_no);
        auto* t = tarih_ogesi(h.tarih);
        t->setToolTip(fis);
        // Column 0 remembers the record's index in satirlar. Sorting moves the rows, so the
        // visible row number stops matching the list; _suz and _excel_aktar find the record
        // through this value.
        t->setData(Qt::UserRole, r);
        tablo->setItem(r, 0, t);
        auto* a = new QTableWidgetItem(h.aciklama);
        a->setToolTip(h.aciklama + u'\n' + fis);
        tablo->setItem(r, 1, a);
        tablo->setItem(r, 2, new b::SayisalOge(h.komisyon));
        if (h.net) {
            tablo->setItem(r, 3, new b::SayisalOge(*h.net));
        } else {
            // A movement without a net amount shows a dash, and its huge negative sort value puts
            // it below all real amounts rather than among them as a zero.
            auto* y = new b::SayisalOge(-1e300, QStringLiteral("—"));
            y->setForeground(QColor(b::RENK_SOLUK));
            y->setToolTip(QStringLiteral("Banka hareket tutarı üretilmiş fişte yazılı değildir — taze görmek için 'Yeniden Üret'."));
            tablo->setItem(r, 3, y);
        }
    }
    // Sorting starts only now that all cells are in place. Had it been on during the loop, a row
    // could move between two setItem calls and the cells of one movement would end up in different
    // rows.
    tablo->setSortingEnabled(true);
    duzen->addWidget(tablo, 1);
    auto* alt = new QHBoxLayout;
    not_satiri = new b::EtiketDar(kayittan ? QStringLiteral("KAYITTAN görünüm — banka hareket tutarı fişte tutulmaz, taze "
                                                            "değerler için 'Yeniden Üret'.")
                                           : QString(),
                                  this);
    not_satiri->setObjectName(QStringLiteral("altbaslik"));
    dugme_aktar = new QPushButton(QStringLiteral("Excel'e Aktar…"), this);
    dugme_aktar->setToolTip(QStringLiteral("GÖRÜNEN satırları Excel dosyasına kaydeder — süzgeç uygulanmışsa yalnız "
                                           "süzülenler, ekrandaki sırayla. Fiş ve evrak no'ları da yazılır."));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    // Buttons in a dialog are auto-default unless told otherwise, so pressing Enter in a search
    // box could start the export or close the window.
    for (QPushButton* d : {dugme_aktar, dugme_kapat}) d->setAutoDefault(false);
    alt->addWidget(not_satiri, 1);
    alt->addWidget(dugme_aktar);
    alt->addWidget(dugme_kapat);
    duzen->addLayout(alt);

    // A new search kind first sets up the two input boxes, then filters again so the rows match
    // the new kind.
    connect(tip, &QComboBox::currentIndexChanged, this, [this] {
        diyalog_oneri::arama_kutusu_ayarla(tip->currentData().toString(), ara, ara2);
        _suz();
    });
    connect(ara, &QLineEdit::textChanged, this, &AyDokumuDiyalogu::_suz);
    connect(ara2, &QLineEdit::textChanged, this, &AyDokumuDiyalogu::_suz);
    // The hidden state belongs to row positions: filtered again after every re-sort.
    connect(tablo->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] { _suz(); }, Qt::QueuedConnection);
    connect(dugme_aktar, &QPushButton::clicked, this, [this] { _excel_aktar(); });
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
    // The combo box was filled before its signal was connected, so the first kind has not yet set
    // up the boxes. This call and the one below do by hand what the handler does on a later
    // change.
    diyalog_oneri::arama_kutusu_ayarla(tip->currentData().toString(), ara, ara2);
    _suz();
}

// Hides the rows that do not match the search and rewrites the counter. Nothing is removed from
// the table, so the hidden flags are also what _excel_aktar uses to decide what to write.
void AyDokumuDiyalogu::_suz() {
    const QString kod = tip->currentData().toString().isEmpty() ? QStringLiteral("icerir") : tip->currentData().toString();
    // The typed text and each description go through the same key function, so both sides are
    // compared in the same form.
    const QString anahtar = cekirdek::firma::arama_anahtari(ara->text().trimmed());
    const auto a1 = ks::tutar_coz(ara->text()), a2 = ks::tutar_coz(ara2->text());
    const bool tutar = ks::tutar_tipi_mi(kod);
    int gorunen = 0;
    double toplam = 0;
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const auto& h = satirlar[tablo->item(r, 0)->data(Qt::UserRole).toInt()];
        bool kal;
        // For amount kinds a row stays if either its commission or its net amount fits, so a
        // search that fits 12.50 finds it in both columns. A row without a net amount is judged by
        // its commission alone. The other kinds are matched against the description.
        if (tutar) kal = ks::tutar_uydu(kod, h.komisyon, a1, a2) || (h.net && ks::tutar_uydu(kod, *h.net, a1, a2));
        else kal = ks::arama_uydu(kod, cekirdek::firma::arama_anahtari(h.aciklama), h.komisyon, false, anahtar, a1, a2);
        tablo->setRowHidden(r, !kal);
        if (kal) {
            ++gorunen;
            // Only commissions are added, even when a row was kept because of its net amount.
            toplam = altyapi::yuvarla2(toplam + h.komisyon);
        }
    }
    const QString ipucu = ks::arama_ipucu(kod, ara->text(), a1, a2);
    sayac->setText(QStringLiteral("%1 / %2 hareket · görünen komisyon %3 TL%4")
                       .arg(gorunen)
                       .arg(tablo->rowCount())
                       .arg(b::para(toplam), ipucu.isEmpty() ? QString() : QStringLiteral("  —  ") + ipucu));
}

// Writes the visible rows to an Excel file in their current screen order and returns its path.
// When no row is visible or saving fails, it returns an empty string and puts the reason in the
// note line.
QString AyDokumuDiyalogu::_excel_aktar() {
    QList<int> gorunen;
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (!tablo->isRowHidden(r)) gorunen << r;
    if (gorunen.isEmpty()) {
        not_satiri->setText(QStringLiteral("Görünür satır yok — süzgeci gevşetip yeniden deneyin."));
        return {};
    }
    static const QRegularExpression yasak(QStringLiteral("[\\\\/:*?\"<>|]+"));
    QString kok = dosya_koku;
    // Each run of characters that Windows forbids in file names becomes one underscore, and the
    // loops below strip underscores and spaces from both ends. "?Firma*" becomes "_Firma_" and
    // then "Firma", so for March 2024 the file is "Firma_POS_dokum_2024-03.xlsx". If nothing is
    // left, the name starts at "POS_dokum_".
    kok.replace(yasak, QStringLiteral("_"));
    while (!kok.isEmpty() && (kok.front() == u'_' || kok.front() == u' ')) kok.remove(0, 1);
    while (!kok.isEmpty() && (kok.back() == u'_' || kok.back() == u' ')) kok.chop(1);
    const QString ad = (kok.isEmpty() ? QString() : kok + u'_') + QStringLiteral("POS_dokum_") + ay + QStringLiteral(".xlsx");
    const QString yol = arayuz::hedef_yolu(ad);
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("POS ") + ay);
    x.baslik_yaz(s, 1, {QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("POS Masrafı"),
                        QStringLiteral("Banka Hareket Tutarı"), QStringLiteral("Fiş No"), QStringLiteral("Evrak No")});
    altyapi::HucreStili gun, para;
    gun.sayi_bicimi = QStringLiteral("DD.MM.YYYY");
    para.sayi_bicimi = QStringLiteral("#,##0.00");
    // Row 1 holds the headings, so data starts at row 2. The frozen pane at A2 relies on the same
    // layout.
    int satir = 2;
    for (int r : gorunen) {
        const auto& h = satirlar[tablo->item(r, 0)->data(Qt::UserRole).toInt()];
        x.yaz(s, satir, 1, altyapi::HucreDegeri::tarih(h.tarih.date()), gun);
        x.yaz(s, satir, 2, altyapi::HucreDegeri::metin(h.aciklama));
        x.yaz(s, satir, 3, altyapi::HucreDegeri::sayi(h.komisyon), para);
        // A missing net amount leaves the cell empty. A zero would look like a real amount in the
        // sheet.
        if (h.net) x.yaz(s, satir, 4, altyapi::HucreDegeri::sayi(*h.net), para);
        x.yaz(s, satir, 5, altyapi::HucreDegeri::metin(h.fis_no));
        x.yaz(s, satir, 6, altyapi::HucreDegeri::metin(h.evrak_no));
        ++satir;
    }
    const QList<double> genislik{12, 60, 14, 18, 14, 18};
    for (int c = 0; c < genislik.size(); ++c) x.sutun_genisligi(s, c + 1, genislik[c]);
    x.donmus_bolme(s, QStringLiteral("A2"));
    const altyapi::Durum d = x.kaydet(yol);
    if (!d) {
        not_satiri->setText(QStringLiteral("⚠ Kaydedilemedi — dosya başka bir programda (Excel?) açık: %1").arg(yol));
        return {};
    }
    const QString kod = tip->currentData().toString();
    // The export is called partial only if a filter is active and it really hides something. A
    // search that matches all rows gets no such remark.
    const bool dar = ks::arama_aktif(kod, ara->text(), ks::tutar_coz(ara->text()), ks::tutar_coz(ara2->text())) &&
                     gorunen.size() < tablo->rowCount();
    not_satiri->setText(QStringLiteral("Kaydedildi: %1  (%2 hareket%3)")
                            .arg(yol)
                            .arg(gorunen.size())
                            .arg(dar ? QStringLiteral(" — süzgeç uygulanmış, tablonun tamamı değil") : QString()));
    arayuz::indirme_bildir({yol}, dugme_aktar);
    return yol;
}

// ---- The tab ----

SekmePos::SekmePos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sekme_pos"));
    auto* duzen = new QVBoxLayout(this);
    secici = new QComboBox(this);
    secici->setToolTip(QStringLiteral("Hangi banka hesabının POS fişi — her hesabın kendi POS tanımı ve kendi fişi vardır."));
    dugme_uret = new QPushButton(QStringLiteral("POS Fişini Üret"), this);
    dugme_uret->setObjectName(QStringLiteral("birincil"));
    dugme_xlsx = new QPushButton(QStringLiteral("Velon Dosyasını Aç"), this);
    dugme_rapor = new QPushButton(QStringLiteral("Aktarım Raporu"), this);
    dugme_hesaplar = new QPushButton(QStringLiteral("POS Hesapları…"), this);
    dugme_hesaplar->setToolTip(QStringLiteral("POS hesaplarını değiştir: bu hesabın POS gider (780) ve POS girişleri (108) "
                                              "hesaplarını Banka Düzenle penceresinden seçin."));
    // These stay disabled until a company is shown. _gorunumu_kur then decides on producing, and
    // sonucu_goster on the two file buttons.
    for (QPushButton* d : {dugme_uret, dugme_xlsx, dugme_rapor}) d->setEnabled(false);
    dugme_hesaplar->hide();
    serit = new b::SaranDugmeler({secici, dugme_uret, dugme_xlsx, dugme_rapor, dugme_hesaplar}, this, true, true);
    duzen->addWidget(serit);
    not_satiri = new QLabel(this);
    not_satiri->setTextFormat(Qt::PlainText);
    not_satiri->setWordWrap(true);
    not_satiri->setObjectName(QStringLiteral("altbaslik"));
    b::daraltilabilir({not_satiri});
    duzen->addWidget(not_satiri);

    // The stack's page order is fixed by the two addWidget calls below: index 0 is the empty page
    // and index 1 the result page. _gorunumu_kur and sonucu_goster switch by these numbers, so the
    // order must not change.
    yigin = new QStackedWidget(this);
    // The empty page.
    auto* bos = new QWidget(yigin);
    auto* bd = new QVBoxLayout(bos);
    bd->setContentsMargins(0, 0, 0, 0);
    auto* kart = new QFrame(bos);
    kart->setObjectName(QStringLiteral("kart"));
    kart->setMaximumWidth(640);
    auto* kd = new QVBoxLayout(kart);
    bos_baslik = new QLabel(kart);
    bos_baslik->setFont(b::kalin(12));
    auto* ms = new QHBoxLayout;
    bos_metin = new QLabel(kart);
    bos_metin->setWordWrap(true);
    bos_metin->setObjectName(QStringLiteral("altbaslik"));
    bos_soru = b::soru_balonu({}, kart);
    ms->addWidget(bos_metin, 1);
    ms->addWidget(bos_soru, 0, Qt::AlignTop);
    dugme_tanimla = new QPushButton(QStringLiteral("Bankalar'da POS Tanımla"), kart);
    dugme_tanimla->setObjectName(QStringLiteral("birincil"));
    dugme_tanimla->setIcon(b::font_ikon(59429, 10, Qt::white));
    dugme_tanimla->setToolTip(QStringLiteral("Bankalar sekmesine geçer; tek hesaplı firmada hesabın Düzenle penceresini açar — "
                                             "'Bu hesapta POS geliri var' kutusunu işaretleyin."));
    dugme_tanimla->hide();
    kd->addWidget(bos_baslik);
    kd->addLayout(ms);
    kd->addWidget(dugme_tanimla, 0, Qt::AlignLeft);
    bd->addWidget(kart);
    bd->addStretch(1);
    yigin->addWidget(bos);
    // The result page.
    auto* sonuc_sayfa = new QWidget(yigin);
    auto* sd = new QVBoxLayout(sonuc_sayfa);
    sd->setContentsMargins(0, 0, 0, 0);
    hesap_satiri = new b::EtiketDar({}, sonuc_sayfa);
    hesap_satiri->setFont(b::kalin(11));
    bant = new QLabel(sonuc_sayfa);
    bant->setWordWrap(true);
    bant->setFont(b::kalin(11));
    auto* kart_alani = new QWidget(sonuc_sayfa);
    kartlar = new QGridLayout(kart_alani);
    kartlar->setContentsMargins(0, 0, 0, 0);
    alt_sekmeler = new QTabWidget(sonuc_sayfa);
    auto* ay_sayfa = new QWidget(alt_sekmeler);
    auto* ad_ = new QVBoxLayout(ay_sayfa);
    ad_->setContentsMargins(4, 4, 4, 4);
    auto* ipucu = new QLabel(QStringLiteral("Bir ayın satırına çift tıklayın — o ayın POS hareket dökümü (ekstresi) açılır."), ay_sayfa);
    ipucu->setObjectName(QStringLiteral("altbaslik"));
    ipucu->setWordWrap(true);
    // Sorting stays off in this table, so the months keep the time order that aylik_ozet gives
    // them.
    tablo_ay = _tablo({QStringLiteral("Ay"), QStringLiteral("Hareket"), QStringLiteral("Komisyon"), QStringLiteral("Net"),
                       QStringLiteral("Brüt"), QStringLiteral("Oran %")},
                      false, ay_sayfa);
    tablo_ay->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ad_->addWidget(ipucu);
    ad_->addWidget(tablo_ay, 1);
    alt_sekmeler->addTab(ay_sayfa, QStringLiteral("Aylık Özet"));
    auto* fis_sayfa = new QWidget(alt_sekmeler);
    auto* fd = new QVBoxLayout(fis_sayfa);
    fd->setContentsMargins(4, 4, 4, 4);
    tablo_fis = _tablo({QStringLiteral("Fiş No"), QStringLiteral("Fiş Tarihi"), QStringLiteral("Açıklama"),
                        QStringLiteral("Hareket"), QStringLiteral("Komisyon")},
                       true, fis_sayfa);
    tablo_fis->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    atlanan_baslik = new QLabel(QStringLiteral("Atlanan hareketler — komisyon okunamadı, fişe yazılmadı"), fis_sayfa);
    tablo_atlanan = _tablo({QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Açıklama"), QStringLiteral("Sebep")},
                           true, fis_sayfa);
    tablo_atlanan->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    fd->addWidget(tablo_fis, 2);
    fd->addWidget(atlanan_baslik);
    fd->addWidget(tablo_atlanan, 1);
    alt_sekmeler->addTab(fis_sayfa, QStringLiteral("Fişler"));
    // The tables scroll rather than raise the company page's minimum height.
    b::kaydirmali_daralt({tablo_ay, tablo_fis, tablo_atlanan});
    sd->addWidget(hesap_satiri);
    sd->addWidget(bant);
    sd->addWidget(kart_alani);
    sd->addWidget(alt_sekmeler, 1);
    yigin->addWidget(sonuc_sayfa);
    duzen->addWidget(yigin, 1);

    // Picking another account drops the shown result and loads that account's stored one. Code
    // that moves the selection itself blocks this signal to avoid that.
    connect(secici, &QComboBox::currentIndexChanged, this, [this] { _gorunumu_kur(); });
    connect(dugme_uret, &QPushButton::clicked, this, [this] {
        if (!firma) return;
        // The account is passed on as its rule file path, the value stored with each picker entry.
        // The tab does not produce the slip itself; it only emits the request.
        Q_EMIT aktarim_istendi(firma->ad, secici->currentData().toString());
    });
    connect(dugme_hesaplar, &QPushButton::clicked, this, [this] {
        // Without a matching selection the first account is used. An account with an empty code
        // sends no signal, since the code is all the receiver gets to identify it.
        const PosHesap* h = _secili();
        if (!h && !pos_hesaplar.isEmpty()) h = &pos_hesaplar.first();
        if (h && !h->kod.isEmpty()) Q_EMIT hesap_duzenle_istendi(h->kod);
    });
    connect(dugme_tanimla, &QPushButton::clicked, this, [this] { Q_EMIT pos_tanimla_istendi(); });
    connect(dugme_xlsx, &QPushButton::clicked, this, [this] { _ac(sonuc ? sonuc->xlsx_yolu : QString()); });
    connect(dugme_rapor, &QPushButton::clicked, this, [this] { _ac(sonuc ? sonuc->rapor_yolu : QString()); });
    connect(tablo_ay, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { _ay_dokumu_ac(r); });
}

// Finds the picked account by its rule path, or returns null when nothing matches. The pointer
// leads into pos_hesaplar and becomes invalid when _hesaplari_kur replaces that list, so it must
// not be kept.
const PosHesap* SekmePos::_secili() const {
    const QString yol = secici->currentData().toString();
    for (const PosHesap& h : pos_hesaplar)
        if (h.kural_yolu == yol) return &h;
    return nullptr;
}

// Tells whether the shown result may stay when the same company is shown again. It must come from
// a fresh run, its rule must still belong to one of the accounts, and the rule file must still
// exist without a later edit. A result without a rule path skips the rule checks.
bool SekmePos::_canli_gecerli() const {
    if (!sonuc || sonuc->kayittan) return false;
    if (sonuc->kural_yolu.isEmpty()) return true;
    if (std::none_of(pos_hesaplar.cbegin(), pos_hesaplar.cend(), [this](const PosHesap& h) { return h.kural_yolu == sonuc->kural_yolu; }))
        return false;
    const QFileInfo f(sonuc->kural_yolu);
    if (!f.exists()) return false;
    // Half a second of leeway is allowed: a file time 400 ms after the stored one still counts as
    // unchanged, while 600 ms makes the result outdated.
    return f.lastModified().toMSecsSinceEpoch() - _sonuc_zamani <= 500;
}

void SekmePos::goster(const cekirdek::firma::Firma& f) {
    // The names must be compared, and the old selection read, before firma is overwritten below.
    // The selection is remembered only within the same company.
    const bool ayni = firma && firma->ad == f.ad;
    const QString hatirla = ayni ? secici->currentData().toString() : QString();
    firma = f;
    // The account list has to be rebuilt before _canli_gecerli runs, because that check looks for
    // the result's rule in the new list.
    _hesaplari_kur(hatirla);
    if (ayni && _canli_gecerli()) return;
    _gorunumu_kur();
}

void SekmePos::_hesaplari_kur(const QString& hatirla) {
    pos_hesaplar = firma ? pos_hesaplari(*firma) : QList<PosHesap>{};
    {
        // Clearing and filling the picker changes its current index. Unblocked, each change would
        // run _gorunumu_kur and discard a live result before goster can decide to keep it.
        const QSignalBlocker engel(secici);
        secici->clear();
        for (const PosHesap& h : pos_hesaplar)
            secici->addItem(h.etiket.isEmpty() ? QStringLiteral("Ana hesap") : h.etiket, h.kural_yolu);
        const int i = secici->findData(hatirla);
        // If the remembered rule is gone, the first entry stays selected, since a combo box
        // selects the first item added to it.
        if (i >= 0) secici->setCurrentIndex(i);
    }
    // A single account needs no choice, so the picker is hidden, but its current entry is still
    // read by _secili.
    secici->setVisible(pos_hesaplar.size() > 1);
    serit->yeniden_diz();
}

// Resets the tab to the empty page, sets the buttons for the chosen account, then shows the stored
// result if there is one. Any live result is lost here, which is why goster returns early when it
// wants to keep one.
void SekmePos::_gorunumu_kur() {
    sonuc.reset();
    yigin->setCurrentIndex(0);
    dugme_xlsx->setEnabled(false);
    dugme_rapor->setEnabled(false);
    dugme_uret->setStyleSheet(QString());
    const bool var = !pos_hesaplar.isEmpty();
    dugme_hesaplar->setVisible(var);
    dugme_uret->setVisible(var);
    dugme_xlsx->setVisible(var);
    dugme_rapor->setVisible(var);
    dugme_tanimla->setVisible(!var);
    if (!var) {
        dugme_uret->setEnabled(false);
        bos_baslik->setText(QStringLiteral("Bu firmada POS tanımı yok"));
        bos_metin->setText(QStringLiteral("Banka hesabının Düzenle penceresinde 'Bu hesapta POS geliri var' kutusunu işaretleyin."));
        bos_soru->setToolTip(QStringLiteral("POS komisyonunun ekstrede nasıl yazıldığı BANKADAN BANKAYA değişir, bu yüzden her "
                                            "hesap için ayrı tanımlanır.\n\nBANKALAR sekmesinde hesabın satırından 'Düzenle' "
                                            "penceresini açıp 'Bu hesapta POS geliri var' kutusunu işaretleyin — komisyon deseni "
                                            "ekstreden kendiliğinden çıkarılır, siz yalnız gider (780) ve POS girişleri (108) "
                                            "hesaplarını seçersiniz."));
        not_satiri->clear();
        serit->yeniden_diz();
        return;
    }
    const PosHesap* h = _secili();
    if (!h) h = &pos_hesaplar.first();
    // Producing needs both the chart of accounts and this account's statement. What is missing is
    // named in the note line and keeps the button disabled. sonucu_goster does not touch that
    // state, so a stored result can be visible while producing again is still blocked.
    QStringList eksik;
    if (firma->plan_yolu.isEmpty()) eksik << QStringLiteral("hesap planı");
    if (!h->ekstreli) eksik << QStringLiteral("bu hesabın ekstresi");
    dugme_uret->setEnabled(eksik.isEmpty());
    dugme_uret->setText(QStringLiteral("POS Fişini Üret"));
    bos_baslik->setText(QStringLiteral("POS fişi henüz üretilmedi"));
    bos_metin->setText(QStringLiteral("'Aktarımı Çalıştır' (Bankalar) POS fişini de aynı koşuda üretir."));
    bos_soru->setToolTip(QStringLiteral("Banka ekstresinde POS hasılatı net yatar; komisyon ayrı satır olarak görünmez, "
                                        "açıklamanın içine gömülüdür. Bu fiş komisyonu muhasebeleştirir ve POS girişleri "
                                        "hesabını brüt hasılata tamamlar.\n\nVelon'a iki dosya yüklenir: banka aktarımı + "
                                        "POS masrafı. 'POS Fişini Üret' yalnız POS'u tek başına yeniden üretmek içindir."));
    not_satiri->setText(eksik.isEmpty() ? QString() : QStringLiteral("Eksik: ") + eksik.join(QStringLiteral(", ")));
    serit->yeniden_diz();
    std::shared_ptr<const cekirdek::pos_akis::PosSonucu> K;
    try {
        K = cekirdek::pos_akis::pos_kayitli_ozet(firma->ad, h->kural_yolu);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the empty page stays
    }
    // A null pointer means no stored result, and the empty page prepared above remains. Otherwise
    // the result view replaces the button caption and the note line set above.
    if (K) sonucu_goster(*K);
}

// Fills the result page from a fresh or a stored result. Stored ones lack the net amounts, so the
// cards and the monthly table show less for them.
void SekmePos::sonucu_goster(const cekirdek::pos_akis::PosSonucu& S) {
    if (!S.kural_yolu.isEmpty()) {
        const int i = secici->findData(S.kural_yolu);
        if (i >= 0 && i != secici->currentIndex()) {
            // The picker follows the account the result belongs to. With its signal active,
            // _gorunumu_kur would run in the middle and might put the stored result in place of
            // this one.
            const QSignalBlocker engel(secici);
            secici->setCurrentIndex(i);
        }
    }
    sonuc = S;
    // The rule file's time is recorded together with the result, giving _canli_gecerli its
    // starting point for spotting later edits.
    _sonuc_zamani = degisim_zamani(S.kural_yolu);
    yigin->setCurrentIndex(1);
    dugme_xlsx->setEnabled(true);
    // A fresh result enables the report button at once, while a stored one does so only if its
    // report file still exists.
    dugme_rapor->setEnabled(!S.kayittan || (!S.rapor_yolu.isEmpty() && QFileInfo::exists(S.rapor_yolu)));
    dugme_uret->setText(QStringLiteral("Yeniden Üret"));
    dugme_uret->setVisible(true);
    dugme_xlsx->setVisible(true);
    dugme_rapor->setVisible(true);
    dugme_hesaplar->setVisible(!pos_hesaplar.isEmpty());
    dugme_tanimla->hide();
    serit->yeniden_diz();

    not_satiri->setText(S.banka.section(QStringLiteral(" - "), 0, 0) + QStringLiteral("  ·  ") + S.donem);
    QStringList hesap;
    // The ".+" filter drops empty parts, so a missing name or account code leaves no stray
    // separator.
    const QStringList bk = QStringList{banka_adi(S), S.hesap_kodu}.filter(QRegularExpression(QStringLiteral(".+")));
    if (!bk.isEmpty()) hesap << bk.join(QStringLiteral(" · "));
    if (!S.gider_hesabi.first.isEmpty() || !S.pos_hesabi.first.isEmpty())
        hesap << QStringLiteral("%1 %2 (BORÇ)  →  %3 %4 (ALACAK)")
                     .arg(S.gider_hesabi.first, S.gider_hesabi.second, S.pos_hesabi.first, S.pos_hesabi.second);
    hesap_satiri->setText(hesap.join(QStringLiteral("     ")));

    cekirdek::firma::Tazelik T;
    if (!S.xlsx_yolu.isEmpty()) {
        try {
            // The result's own company name is used, with the shown company as a substitute when
            // it is empty. If the check throws, the freshness falls back to its default value and
            // the result is still shown.
            T = cekirdek::firma::cikti_tazeligi(S.firma.isEmpty() && firma ? firma->ad : S.firma, S.xlsx_yolu, S.kural_yolu);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
            T = {};
        }
    }
    dugme_uret->setStyleSheet(b::tazelik_dugme_stili(T.durum));
    QString metin = kayitli_metni(S.durum_metni());
    for (const QString& u : S.uyarilar) metin += QStringLiteral("   ·   ") + u;
    if (T.bayat()) metin += QStringLiteral("   ·   ⟳ %1 Yeniden üretin.").arg(T.metin);
    bant->setText(metin);
    QString yazi, zemin;
    // The order of these cases sets the banner colour: staleness or a warning wins over a stored
    // result, and only a fresh result without warnings gets the OK colour.
    if (T.bayat() || !S.uyarilar.isEmpty()) {
        yazi = QString::fromLatin1(b::RENK_UYARI);
        zemin = QStringLiteral("rgba(154,103,0,0.12)");
    } else if (S.kayittan) {
        yazi = QString::fromLatin1(b::RENK_SOLUK);
        zemin = QStringLiteral("rgba(140,149,159,0.14)");
    } else {
        yazi = QString::fromLatin1(b::RENK_OK);
        zemin = QStringLiteral("rgba(26,127,55,0.10)");
    }
    bant->setStyleSheet(QStringLiteral("padding:10px 14px; border-radius:6px; background:%1; color:%2;").arg(zemin, yazi));

    // Deleting a card also takes it out of the grid layout. The list must be cleared right after,
    // or the next call would delete the same pointers again.
    for (QFrame* k : kart_listesi) delete k;
    kart_listesi.clear();
    kart_listesi << es::_kart(QStringLiteral("Fiş"), QString::number(S.fisler.size()))
                 << es::_kart(QStringLiteral("Satır"), QStringLiteral("%1  (%2 komisyon)").arg(S.satir_sayisi()).arg(S.kayit_sayisi))
                 << es::_kart(QStringLiteral("Komisyon"), b::para(S.toplam_komisyon) + QStringLiteral(" TL"), QColor(b::RENK_BORC));
    // The net, gross and rate cards depend on net amounts, so they appear only for a fresh result:
    // six cards instead of three.
    if (!S.kayittan) {
        const double oran = S.oran();
        kart_listesi << es::_kart(QStringLiteral("Net POS girişi"), b::para(S.toplam_net) + QStringLiteral(" TL"), QColor(b::RENK_ALACAK))
                     << es::_kart(QStringLiteral("Brüt hasılat"), b::para(S.brut()) + QStringLiteral(" TL"))
                     << es::_kart(QStringLiteral("Komisyon oranı"), oran_metni(oran),
                                  QColor(oran_bandinda(oran) ? b::RENK_OK : b::RENK_HATA));
    }
    for (int i = 0; i < kart_listesi.size(); ++i) kartlar->addWidget(kart_listesi[i], 0, i);

    // Sorting is off while the rows are written, because the user may have sorted this table
    // earlier and rows would move during filling. The skipped-movements table below is treated the
    // same way.
    tablo_fis->setSortingEnabled(false);
    tablo_fis->setRowCount(int(S.fisler.size()));
    for (int r = 0; r < S.fisler.size(); ++r) {
        const auto& f = S.fisler[r];
        auto* no = new QTableWidgetItem(f.no);
        no->setFont(b::kod_yazitipi());
        tablo_fis->setItem(r, 0, no);
        tablo_fis->setItem(r, 1, new b::SayisalOge(double(_gun_damgasi(f.tarih)), f.tarih.toString(QStringLiteral("dd.MM.yyyy")), true));
        tablo_fis->setItem(r, 2, new QTableWidgetItem(f.aciklama));
        tablo_fis->setItem(r, 3, new b::SayisalOge(f.adet, QString::number(f.adet)));
        tablo_fis->setItem(r, 4, new b::SayisalOge(f.komisyon));
    }
    tablo_fis->setSortingEnabled(true);
    tablo_atlanan->setSortingEnabled(false);
    // Skipped movements are listed only for a fresh result. For a stored one the list is empty,
    // and the table is hidden together with its heading.
    const auto atlanan = S.kayittan ? QList<cekirdek::pos_akis::AtlananPos>{} : S.atlananlar;
    tablo_atlanan->setRowCount(int(atlanan.size()));
    for (int r = 0; r < atlanan.size(); ++r) {
        const auto& a = atlanan[r];
        tablo_atlanan->setItem(r, 0, tarih_ogesi(a.tarih, true));
        tablo_atlanan->setItem(r, 1, new b::SayisalOge(a.tutar));
        tablo_atlanan->setItem(r, 2, new QTableWidgetItem(a.aciklama));
        auto* se = new QTableWidgetItem(a.sebep);
        se->setForeground(QColor(b::RENK_UYARI));
        tablo_atlanan->setItem(r, 3, se);
    }
    tablo_atlanan->setSortingEnabled(true);
    atlanan_baslik->setVisible(!atlanan.isEmpty());
    tablo_atlanan->setVisible(!atlanan.isEmpty());
    // This reads the sonuc member rather than the parameter, so it must come after the assignment
    // above.
    _aylik_doldur();
    alt_sekmeler->setCurrentIndex(0);
}

void SekmePos::_aylik_doldur() {
    const QList<AyOzeti> aylar = sonuc ? aylik_ozet(sonuc->fisler) : QList<AyOzeti>{};
    tablo_ay->setRowCount(int(aylar.size()));
    for (int r = 0; r < aylar.size(); ++r) {
        const AyOzeti& a = aylar[r];
        auto* ay = new QTableWidgetItem(a.ay);
        ay->setFont(b::kod_yazitipi());
        tablo_ay->setItem(r, 0, ay);
        tablo_ay->setItem(r, 1, new b::SayisalOge(a.adet, QString::number(a.adet)));
        tablo_ay->setItem(r, 2, new b::SayisalOge(a.komisyon));
        // Net, gross and rate (columns 3 to 5) get a dash with an explaining tooltip, since
        // calculating from absent net amounts would show false figures.
        if (sonuc->kayittan) {
            for (int c = 3; c < 6; ++c) {
                auto* o = new QTableWidgetItem(QStringLiteral("—"));
                o->setForeground(QColor(b::RENK_SOLUK));
                o->setToolTip(SOLUK_IPUCU);
                tablo_ay->setItem(r, c, o);
            }
            continue;
        }
        // Gross is net plus commission, and the rate is the commission's share of gross: 980 net
        // and 20 commission give 1000 gross and 2.00 percent. A gross of zero gives a rate of 0
        // instead of a division by zero.
        const double brut = altyapi::yuvarla2(a.net + a.komisyon);
        const double oran = brut == 0 ? 0 : a.komisyon / brut * 100.0;
        tablo_ay->setItem(r, 3, new b::SayisalOge(a.net));
        tablo_ay->setItem(r, 4, new b::SayisalOge(brut));
        auto* o = new b::SayisalOge(oran, oran_metni(oran));
        const bool icinde = oran_bandinda(oran);
        o->setForeground(QColor(icinde ? b::RENK_OK : b::RENK_HATA));
        if (!icinde)
            o->setToolTip(QStringLiteral("Bu ayın komisyon oranı %0,5–%4 bandının dışında — desen bu ay yanlış ayrıştırıyor "
                                         "olabilir (banka yazımı değişti mi?). Aya çift tıklayıp hareketleri gözden geçirin."));
        tablo_ay->setItem(r, 5, o);
    }
}

// Opens the movements of the double-clicked month. The month is read from the cell text, which is
// the key aylik_ozet produced, and each movement's own date is turned into the same kind of key
// for comparison. If none matches, no window opens.
void SekmePos::_ay_dokumu_ac(int satir) {
    if (!sonuc || !tablo_ay->item(satir, 0)) return;
    const QString ay = tablo_ay->item(satir, 0)->text();
    QList<cekirdek::pos_akis::PosHareketi> l;
    for (const auto& h : sonuc->dokum)
        if (_ay_anahtari(h.tarih) == ay) l << h;
    if (l.isEmpty()) return;
    // Company and bank name, joined by an underscore, become the start of the export's file name.
    // Empty parts are dropped first, and the dialog replaces the forbidden characters when it
    // exports.
    const QStringList kok = QStringList{firma ? firma->ad : sonuc->firma, banka_adi(*sonuc)}.filter(QRegularExpression(QStringLiteral(".+")));
    AyDokumuDiyalogu d(ay, l, sonuc->kayittan, this, kok.join(u'_'));
    modal::ac(d);
}

} // namespace arayuz::sekme_pos
