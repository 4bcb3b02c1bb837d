/*
 * Shows an invoice list that has already been read and lets the user correct its sheet, title row,
 * columns and ledger before import. The free functions at the top turn the preview into texts; the
 * dialog keeps its own copy of the preview in O and works on that. A change of sheet, title row or
 * column puts a new mapping into O and then calls _tazele, which sets the boxes, derives the
 * records again and redraws texts and table. The flag kuruluyor_ keeps the boxes' own signals from
 * starting a second round meanwhile. The caller reads O and kabul after the window closes.
 */
#include "Arayuz/fatura/diyalog_fatura_excel.h"

#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/fatura/diyalog_ortak.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace arayuz::diyalog_fatura_excel {

namespace fa = cekirdek::fatura_akis;
namespace fe = cekirdek::fatura_excel;

namespace {

// First entry of every fixed-field box. It carries an invalid QVariant as data, which is how
// secim() tells it from a real column.
const QString YOK_SECIMI = QStringLiteral("— yok —");
const QString MUKERRER_IPUCU = QStringLiteral("Bu fatura havuzda ZATEN VAR — içeri alınmayacak (mükerrer).");
const QString DUZELTME_IPUCU = QStringLiteral("Bu fatura havuzda başka tutarla var — düzeltme olarak alınır; yanlış olan kayıt "
                                              "silinene dek ikisi de fişe girmez.");
const QString IPTAL_IPUCU = QStringLiteral("Bu satır havuzdaki faturanın iptali — alınır; havuzdaki kayıt da bu satır da fişe girmez.");
const QString CIFT_IPUCU = QStringLiteral("Bu fatura listede aynı tutarla iki kez var — ikisi de alınır; çift satır olabilir, fazla "
                                          "olan kayıt silinene dek fişe girmez.");
const QString UYARI_STILI = QStringLiteral(
    "color:#9a6700;background:rgba(154,103,0,0.12);padding:8px 12px;border-radius:6px;");
const QString OK_STILI = QStringLiteral(
    "color:#1a7f37;background:rgba(26,127,55,0.10);padding:8px 12px;border-radius:6px;");

using diyalog_ortak::metin;

// Collects the text entries of the record's "sorunlar" array. A record that is not an object, a
// missing key or a value that is not an array gives an empty list, so callers need no test of
// their own.
QStringList sorunlar(const Json& kayit) {
    QStringList l;
    if (kayit.is_object())
        if (const auto it = kayit.find("sorunlar"); it != kayit.end() && it->is_array())
            for (const Json& s : *it)
                if (s.is_string()) l << QString::fromStdString(s.get<std::string>());
    return l;
}

// Takes the later of the two separators, so paths with backslashes, slashes or both work. Without
// a separator both searches give -1, and mid(0) returns the whole text.
QString dosya_adi(const QString& yol) {
    const int i = std::max(yol.lastIndexOf(QLatin1Char('\\')), yol.lastIndexOf(QLatin1Char('/')));
    return yol.mid(i + 1);
}

} // namespace

// Only the shape is tested: ten characters with dashes at positions 4 and 7. "2024-03-05" becomes
// "05.03.2024"; whether the rest are digits is not looked at.
QString iso_tarih(const QString& metin) {
    const QString t = metin.trimmed();
    if (metin.size() == 10 && metin.at(4) == QLatin1Char('-') && metin.at(7) == QLatin1Char('-'))
        return metin.mid(8, 2) + QLatin1Char('.') + metin.mid(5, 2) + QLatin1Char('.') + metin.left(4);
    return t;
}

// Arrays and objects have no screen form of their own and come out as their JSON text.
QString hucre_metni(const Json& deger) {
    if (deger.is_null()) return {};
    if (deger.is_boolean()) return deger.get<bool>() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    if (deger.is_number()) return bicim::para(deger.get<double>());
    if (deger.is_string()) return QString::fromStdString(deger.get<std::string>());
    return QString::fromStdString(deger.dump());
}

// Index 0 gives "A" and 25 gives "Z"; from 26 on the result is the one-based number, so 26 gives
// "27".
QString sutun_harfi(int indis) {
    if (indis >= 0 && indis < 26) return QString(QChar(u'A' + indis));
    return QString::number(indis + 1);
}

// A title "Tarih" at index 2 gives "Tarih  [C]". Both places are filled by one arg() call, so a
// title that itself contains a place marker is not filled in a second time.
QString rol_kutusu_metni(const fe::Sutun& sutun) {
    return QStringLiteral("%1  [%2]").arg(sutun.baslik, sutun_harfi(sutun.indis));
}

// The parts are joined in a fixed order: who made the mapping, the AI note, the mapping's notes,
// the role notes. A source other than the three known ones adds no sentence, and blank notes of
// the mapping are dropped; the closing sentence appears only when nothing was collected.
QString esleme_notu(const Onizleme& o) {
    QStringList l;
    if (o.esleme) {
        if (o.esleme->kaynak == fe::KAYNAK_YZ) l << QStringLiteral("Sütun eşlemesini yapay zekâ yaptı.");
        else if (o.esleme->kaynak == fe::KAYNAK_TAHMIN) l << QStringLiteral("Sütunlar dosya başlıklarından çıkarıldı.");
        else if (o.esleme->kaynak == fe::KAYNAK_ELLE) l << QStringLiteral("Sütunları siz düzenlediniz.");
    }
    if (!o.yz_notu.trimmed().isEmpty()) l << o.yz_notu.trimmed();
    if (o.esleme)
        for (const QString& n : o.esleme->notlar)
            if (!n.trimmed().isEmpty()) l << n.trimmed();
    l << o.rol_notlari;
    return l.isEmpty() ? QStringLiteral("Sütun eşlemesi hazır.") : l.join(QStringLiteral(" · "));
}

// Without a mapping, or when the mapping has no columns beyond the fixed fields, the text says
// there are none instead of printing a zero count.
QString kisim2_metni(const Onizleme& o) {
    const QList<fe::Sutun> d = o.esleme ? o.esleme->dinamik() : QList<fe::Sutun>{};
    if (d.isEmpty()) return QStringLiteral("2. KISIM — bu dosyada sabit alanların dışında sütun yok.");
    QStringList adlar;
    for (const fe::Sutun& s : d) adlar << s.baslik;
    return QStringLiteral("2. KISIM — bu entegratörün kendi sütunları (%1): %2").arg(QString::number(d.size()), adlar.join(QStringLiteral(", ")));
}

// Warns only when the file name gave a hint, a direction is chosen and the two differ. An empty
// value on either side counts as no contradiction.
QPair<QString, bool> yon_notu(const QString& ipucu, const QString& yon) {
    if (!ipucu.isEmpty() && !yon.isEmpty() && ipucu != yon)
        return {QStringLiteral("⚠ Dosya adı '%1' listesi olduğunu söylüyor — kontrol edin.").arg(fa::yon_adi(ipucu)), true};
    return {QStringLiteral("Faturalar yalnız bu listede görünür; ötekine karışmaz."), false};
}

// Unmapped fields take precedence over an empty reading, because they are the likelier thing for
// the user to correct first. Without a mapping every fixed field counts as unmapped. The preview's
// own count follows the warning after a dot, or stands alone when there is nothing to warn about.
QPair<QString, bool> durum_metni(const Onizleme& o) {
    QString bas;
    bool uyari = false;
    const QStringList eksik = o.esleme ? o.esleme->eksik_roller() : fe::SABIT_KODLAR();
    if (!eksik.isEmpty()) {
        QStringList adlar;
        for (const QString& k : eksik) adlar << fe::SABIT_ADLAR().value(k, k);
        bas = QStringLiteral("Eşlenmemiş alan: %1 — bu alanlar boş kalacak. Dilerseniz yine de içeri alabilirsiniz; kayıtlar listede "
                             "turuncu işaretli görünür.")
                  .arg(adlar.join(QStringLiteral(", ")));
        uyari = true;
    } else if (o.kayitlar.isEmpty()) {
        bas = QStringLiteral("Bu eşlemeyle hiçbir satır okunamadı — başlık satırını ya da sayfayı kontrol edin.");
        uyari = true;
    }
    const QString sayim = o.durum_metni();
    if (bas.isEmpty()) return {sayim, uyari};
    return {sayim.isEmpty() ? bas : bas + QStringLiteral("   ·   ") + sayim, uyari};
}

// The count is shown only when it is above zero, so a disabled button does not read "0 fatura".
QString ice_al_metni(const Onizleme& o) {
    const int n = o.alinacak();
    return n > 0 ? QStringLiteral("İçeri Al (%1 fatura)").arg(n) : QStringLiteral("İçeri Al");
}

// ---- The window -------------------------------------------------------------------------------

FaturaExcelDiyalogu::FaturaExcelDiyalogu(const Onizleme& onizleme, QWidget* ust) : QDialog(ust), O(onizleme) {
    // From here on O.esleme holds a value, which _tazele relies on when it dereferences it without
    // a test.
    if (!O.esleme) O.esleme = fe::tahmin(O.satirlar, O.sayfa);
    setWindowTitle(QStringLiteral("Fatura Listesini İçeri Al — %1").arg(dosya_adi(O.yol)));
    // The boxes are filled and connected below while the window is incomplete. With the flag set,
    // the handlers return at once and do not touch widgets that are still null.
    kuruluyor_ = true;

    auto* d = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("Entegratör listesi içeri alınıyor"), this);
    baslik->setFont(bicim::kalin(11));
    d->addWidget(baslik);

    esleme_etiketi = new QLabel(this);
    esleme_etiketi->setWordWrap(true);
    esleme_etiketi->setObjectName(QStringLiteral("altbaslik"));
    d->addWidget(esleme_etiketi);

    auto* yon_satiri = new QHBoxLayout;
    yon_satiri->addWidget(new QLabel(QStringLiteral("Bu liste:"), this));
    yon_kutusu = new QComboBox(this);
    // The direction code travels as item data; _tazele finds the entry by it and _yon_degisti
    // reads it back, so the visible names can change freely.
    for (const auto& [kod, ad] : fa::YONLER()) yon_kutusu->addItem(ad, kod);
    yon_kutusu->setToolTip(QStringLiteral(
        "Faturalar bu listeye yazılır. 'Fatura Tipi' sütunu (SATIŞ / İADE / TEVKİFAT) belgenin KENDİ türüdür — alım/satış "
        "ayrımı DEĞİLDİR: size kesilen bir elektrik faturasının tipi de 'SATIS'tır ama o bir ALIM faturasıdır."));
    yon_satiri->addWidget(yon_kutusu);
    yon_etiketi = new QLabel(this);
    yon_etiketi->setWordWrap(true);
    yon_etiketi->setMinimumWidth(0);
    // With the Ignored policy the length of the note does not widen the window; the label takes
    // the width left over and wraps.
    yon_etiketi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    yon_satiri->addWidget(yon_etiketi, 1);
    d->addLayout(yon_satiri);

    auto* sayfa_satiri = new QHBoxLayout;
    sayfa_satiri->addWidget(new QLabel(QStringLiteral("Sayfa:"), this));
    sayfa_kutusu = new QComboBox(this);
    sayfa_kutusu->addItems(O.sayfalar);
    // indexOf gives -1 for a sheet name that is not in the list; the first sheet is shown then.
    sayfa_kutusu->setCurrentIndex(std::max(0, int(O.sayfalar.indexOf(O.sayfa))));
    sayfa_kutusu->setEnabled(O.sayfalar.size() > 1);
    ekran_sonuc::_kutu_daralt(sayfa_kutusu, 20);
    sayfa_satiri->addWidget(sayfa_kutusu);
    sayfa_satiri->addSpacing(12);
    sayfa_satiri->addWidget(new QLabel(QStringLiteral("Başlık satırı:"), this));
    baslik_kutusu = new QSpinBox(this);
    // The box counts rows from 1, while the mapping counts from 0. The upper end stays at least 1,
    // so the range is valid for a sheet without rows.
    baslik_kutusu->setRange(1, std::max<int>(1, int(O.satirlar.size())));
    baslik_kutusu->setToolTip(QStringLiteral(
        "Sütun adlarının yazdığı satır. Bazı entegratörler üstte rapor künyesi (firma adı, tarih aralığı) yazar — o zaman başlık "
        "1. satırda olmaz."));
    sayfa_satiri->addWidget(baslik_kutusu);
    sayfa_satiri->addWidget(bicim::soru_balonu(
        QStringLiteral("Program başlık satırını ve sütunları kendisi bulur; burada yalnız YANLIŞ bulduysa düzeltirsiniz. Değişiklik "
                       "anında önizlemeye yansır — dosyaya hiçbir şey yazılmaz."),
        this));
    sayfa_satiri->addStretch(1);
    d->addLayout(sayfa_satiri);

    auto* kisim1 = new QLabel(QStringLiteral("1. KISIM — her entegratörde bulunan sabit alanlar"), this);
    kisim1->setFont(bicim::kalin(10));
    d->addWidget(kisim1);
    auto* izgara = new QGridLayout;
    int i = 0;
    for (const fe::SabitAlan& a : fe::SABIT_ALANLAR()) {
        // Three caption and box pairs stand in a row. The fifth field has i = 4, so its caption
        // goes to row 1, column 2 and its box to column 3.
        const int satir = i / 3, sutun = (i % 3) * 2;
        auto* etiket = new QLabel(QStringLiteral("%1:").arg(a.ad), this);
        izgara->addWidget(etiket, satir, sutun);
        auto* kutu = new QComboBox(this);
        ekran_sonuc::_kutu_daralt(kutu, 18);
        izgara->addWidget(kutu, satir, sutun + 1);
        rol_kutulari.append({a.kod, kutu});
        connect(kutu, &QComboBox::currentIndexChanged, this, [this] { _rol_degisti(); });
        ++i;
    }
    // Only columns 1, 3 and 5 stretch, which are the box columns; the captions keep their natural
    // width.
    for (int c = 1; c < 6; c += 2) izgara->setColumnStretch(c, 1);
    d->addLayout(izgara);

    kisim2_etiketi = new QLabel(this);
    kisim2_etiketi->setWordWrap(true);
    kisim2_etiketi->setFont(bicim::kalin(10));
    kisim2_etiketi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->addWidget(kisim2_etiketi);

    tablo = ekran_sonuc::_tablo({}, {}, this);
    // Row r of the table has to stay record r: the cells are set one by one by row number, and
    // active sorting would move rows while they are being filled.
    tablo->setSortingEnabled(false);
    tablo->setShowGrid(false);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    d->addWidget(tablo, 1);

    durum = new QLabel(this);
    durum->setWordWrap(true);
    durum->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->addWidget(durum);

    std::tie(dugme_vazgec, dugme_al) = diyalog_ortak::vazgec_ve(d, this, QStringLiteral("İçeri Al"));

    bicim::daraltilabilir({esleme_etiketi, kisim2_etiketi, durum});
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // The flag is set before accept(), so code that runs on the dialog's closing signals already
    // sees the decision.
    connect(dugme_al, &QPushButton::clicked, this, [this] {
        kabul = true;
        accept();
    });
    connect(sayfa_kutusu, &QComboBox::currentIndexChanged, this, [this] { _sayfa_degisti(); });
    connect(baslik_kutusu, &QSpinBox::valueChanged, this, [this] { _baslik_degisti(); });
    connect(yon_kutusu, &QComboBox::currentIndexChanged, this, [this] { _yon_degisti(); });

    // The guard is lifted only now that all widgets exist; the first _tazele then fills the boxes
    // and the table from O.
    kuruluyor_ = false;
    _tazele();

    bicim::ekrana_yerlestir(this, QSize(1120, 680), 0.88, 0.85);
}

int FaturaExcelDiyalogu::baslik_satiri_ekranda() const { return baslik_kutusu->value() - 1; }

// Lists the field code and column index of the boxes that have a column chosen. Fields left on the
// empty entry are missing from the list instead of being present with a special index.
QList<QPair<QString, int>> FaturaExcelDiyalogu::secim() const {
    QList<QPair<QString, int>> l;
    for (const auto& [kod, kutu] : rol_kutulari) {
        const QVariant v = kutu->currentData();
        if (v.isValid() && !v.isNull()) l.append({kod, v.toInt()});
    }
    return l;
}

// Reads the chosen sheet from the file again and starts with a fresh guess, so columns corrected
// on the previous sheet are not carried over. O is changed only after the read has succeeded; a
// failure puts its reason in the status line and leaves O's cells and mapping as they were.
void FaturaExcelDiyalogu::_sayfa_degisti() {
    if (kuruluyor_) return;
    const QString sayfa = sayfa_kutusu->currentText();
    fe::KitapOkumasi k;
    try {
        k = fe::kitap_oku(O.yol, sayfa, fe::OKUMA_SINIRI);
    } catch (const std::exception& e) {
        durum->setText(cekirdek::hata_metni::kullanici_cumlesi(e, O.yol));
        durum->setStyleSheet(UYARI_STILI);
        return;
    }
    O.sayfa = sayfa;
    // Only the cells are moved out of k; its other members are still needed below.
    O.satirlar = std::move(k.satirlar);
    // The order matters: the guess needs the new cells, and the cut needs both the cells and the
    // guessed mapping.
    O.esleme = fe::tahmin(O.satirlar, O.sayfa);
    O.kesik = fe::belgeye_kes(O.satirlar, *O.esleme, k.kesik);
    // The chosen sheet goes on on the sheets after it under its header, as the first reading's
    // sheet did; the note names them, and the sheets before it that were not read.
    O.esleme->notlar << k.devam;
    if (!k.okunmayan.isEmpty()) O.esleme->notlar << k.okunmayan;
    // The sheet chosen here is read with its own sheets: the first reading's refusal of a sheet
    // without a header no longer holds.
    O.sayfa_reti.clear();
    {
        // A smaller range can pull the box's value down, and that would emit valueChanged.
        // Unblocked, _baslik_degisti would replace the fresh guess with a mapping marked as made
        // by hand.
        const QSignalBlocker b(baslik_kutusu);
        baslik_kutusu->setRange(1, std::max<int>(1, int(O.satirlar.size())));
    }
    _tazele();
}

// Builds the mapping again around the new title row with the columns now chosen in the boxes, and
// marks it as the user's own work, which changes the sentence in esleme_notu.
void FaturaExcelDiyalogu::_baslik_degisti() {
    if (kuruluyor_) return;
    O.esleme = fe::esleme_kur(O.satirlar, baslik_satiri_ekranda(), O.sayfa, secim(), fe::KAYNAK_ELLE);
    _tazele();
}

void FaturaExcelDiyalogu::_rol_degisti() {
    if (kuruluyor_) return;
    // A mapping that found no title row has a negative number here. _tazele does not move the row
    // box in that case, so the row shown on screen is used instead.
    const int bas = O.esleme && O.esleme->baslik_satiri >= 0 ? O.esleme->baslik_satiri : baslik_satiri_ekranda();
    O.esleme = fe::esleme_kur(O.satirlar, bas, O.sayfa, secim(), fe::KAYNAK_ELLE);
    _tazele();
}

void FaturaExcelDiyalogu::_yon_degisti() {
    if (kuruluyor_) return;
    O.yon = yon_kutusu->currentData().toString();
    // A list with both parties' columns is read again: the counterparty's columns follow the direction.
    if (O.taraf_yonu) {
        _tazele();
        return;
    }
    // In other lists the records do not follow the direction, so rewriting the note is enough and
    // the table stays.
    yon_notunu_yaz();
}

void FaturaExcelDiyalogu::yon_notunu_yaz() {
    const auto [metin, uyari] = yon_notu(O.yon_ipucu, O.yon);
    yon_etiketi->setText(metin);
    yon_etiketi->setToolTip(metin);
    yon_etiketi->setStyleSheet(uyari ? QStringLiteral("color:#9a6700;") : QString());
}

// Brings the whole window in line with O. First the boxes are set from the mapping, then the
// records are derived, and last the texts, the table and the button are written from those
// records. It needs O.esleme to hold a value.
void FaturaExcelDiyalogu::_tazele() {
    // Clearing and refilling a box emits currentIndexChanged. Without the guard _rol_degisti would
    // replace O.esleme while the loop below is still reading it through e.
    kuruluyor_ = true;
    const fe::Esleme& e = *O.esleme;
    if (e.baslik_satiri >= 0) baslik_kutusu->setValue(e.baslik_satiri + 1);
    int y = yon_kutusu->findData(O.yon);
    // An unknown or empty direction falls back to the first entry. O.yon is written too, so the
    // box and the ledger used for the import cannot differ.
    if (y < 0) {
        y = 0;
        O.yon = yon_kutusu->itemData(0).toString();
    }
    yon_kutusu->setCurrentIndex(y);
    for (const auto& [kod, kutu] : rol_kutulari) {
        kutu->clear();
        // The empty entry takes position 0, so columns start at 1 and secili == 0 can mean both
        // "nothing found yet" and "no column".
        kutu->addItem(YOK_SECIMI, QVariant());
        int secili = 0;
        for (const fe::Sutun& s : e.sutunlar) {
            kutu->addItem(rol_kutusu_metni(s), s.indis);
            // The first column with this role wins; a later one with the same role is listed but
            // not selected.
            if (s.rol == kod && secili == 0) secili = kutu->count() - 1;
        }
        kutu->setCurrentIndex(secili);
        bicim::alan_isaretle(kutu, secili == 0);
    }
    kuruluyor_ = false;

    // The calls below read O's records, counts and notes, so the derivation has to come before
    // them.
    fa::yeniden_coz(O);
    yon_notunu_yaz();
    tabloyu_doldur();
    esleme_etiketi->setText(esleme_notu(O));
    kisim2_etiketi->setText(kisim2_metni(O));
    const auto [dm, uyari] = durum_metni(O);
    durum->setText(dm);
    durum->setStyleSheet(uyari ? UYARI_STILI : OK_STILI);
    // A list refused as it was read (a sheet it goes on on unread, its parties not told apart)
    // says why in the notes and offers no import.
    dugme_al->setEnabled(!O.kayitlar.isEmpty() && O.alinacak() > 0 && O.sayfa_reti.isEmpty() && O.taraf_reti.isEmpty());
    dugme_al->setText(ice_al_metni(O));
}

// Draws the first ONIZLEME_SATIR records under a header made of the row number, the fixed fields
// and the list's own columns. The columns are rebuilt on each call, because another sheet or
// mapping can change their number and titles.
void FaturaExcelDiyalogu::tabloyu_doldur() {
    const QList<fe::Sutun> dinamik = O.esleme ? O.esleme->dinamik() : QList<fe::Sutun>{};
    QStringList basliklar{QStringLiteral("#")};
    for (const fe::SabitAlan& a : fe::SABIT_ALANLAR()) basliklar << a.ad;
    for (const fe::Sutun& s : dinamik) basliklar << s.baslik;
    // This also removes the header items, which is why the labels are set again after it.
    tablo->clear();
    tablo->setColumnCount(int(basliklar.size()));
    tablo->setHorizontalHeaderLabels(basliklar);
    const int n = std::min<int>(ONIZLEME_SATIR, int(O.kayitlar.size()));
    tablo->setRowCount(n);
    const QSet<int> mukerrer(O.mukerrer.begin(), O.mukerrer.end());
    // Maps a record's index to the reason it needs attention. A later insert replaces an earlier
    // one, so a row listed both as a correction and as a double line shows the double-line text.
    QHash<int, QString> sonraki;
    for (const auto& [yerler, ipucu] : {std::pair{&O.duzeltme, &DUZELTME_IPUCU}, std::pair{&O.iptal, &IPTAL_IPUCU},
                                        std::pair{&O.cift_satir, &CIFT_IPUCU}})
        for (const int i : *yerler) sonraki.insert(i, *ipucu);
    for (int r = 0; r < n; ++r) {
        const Json& k = O.kayitlar[r];
        // These cells must stand in the same order as the headers above: the number, then the
        // fixed fields as SABIT_ALANLAR lists them. A field added or moved there needs the same
        // change here.
        QStringList hucreler{QString::number(r + 1), metin(k, "unvan"), metin(k, "vkn"), metin(k, "fatura_tipi"),
                             iso_tarih(metin(k, "tarih")), metin(k, "fatura_no")};
        // The key is tested first because operator[] on a constant Json must not be used with a
        // missing key.
        const Json alanlar = k.is_object() && k.contains("alanlar") ? k["alanlar"] : Json::object();
        for (const fe::Sutun& s : dinamik) {
            const std::string anahtar = s.baslik.toStdString();
            hucreler << (alanlar.is_object() && alanlar.contains(anahtar) ? hucre_metni(alanlar[anahtar]) : QString());
        }
        const bool muk = mukerrer.contains(r);
        const QStringList srn = sorunlar(k);
        QColor renk;
        QString ipucu;
        // A row that is already in the pool is shown pale and with that reason alone; its other
        // problems are left out, since it will not be imported anyway.
        if (muk) {
            renk = QColor(bicim::RENK_SOLUK);
            ipucu = MUKERRER_IPUCU;
        } else if (!srn.isEmpty() || sonraki.contains(r)) {
            renk = QColor(bicim::RENK_UYARI);
            QStringList l = srn;
            // The reason from the pool or the list goes before the record's own problems.
            if (sonraki.contains(r)) l.prepend(sonraki.value(r));
            ipucu = l.join(QStringLiteral(" · "));
        }
        for (int c = 0; c < hucreler.size(); ++c) {
            // Columns 0 to 5 are the number and the five fixed fields; from 6 on they are the
            // list's own.
            auto* oge = ekran_sonuc::_oge(hucreler[c], c >= 6, false, renk);
            QStringList parcalar;
            if (!ipucu.isEmpty()) parcalar << ipucu;
            // Texts longer than 24 characters are repeated in the tooltip, since the width cap
            // below can cut them off. They go on a line after the row's reason when there is one.
            if (hucreler[c].size() > 24) parcalar << hucreler[c];
            if (!parcalar.isEmpty()) oge->setToolTip(parcalar.join(QLatin1Char('\n')));
            tablo->setItem(r, c, oge);
        }
    }
    // Columns are first fitted to their contents and then capped: one that needs 310 pixels is set
    // to 240, one that needs 90 keeps 90.
    tablo->resizeColumnsToContents();
    for (int c = 0; c < tablo->columnCount(); ++c)
        if (tablo->columnWidth(c) > _SUTUN_AZAMI) tablo->setColumnWidth(c, _SUTUN_AZAMI);
    tablo->setToolTip(O.kayitlar.size() > ONIZLEME_SATIR
                          ? QStringLiteral("Önizlemede ilk %1 satır gösteriliyor; içeri alınacak satır sayısı alttaki durum satırında yazar.")
                                .arg(ONIZLEME_SATIR)
                          : QString());
}

} // namespace arayuz::diyalog_fatura_excel
