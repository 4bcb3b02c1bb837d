// A company's learned-matches memory: list, search, forget and put back.
#include "Arayuz/ekstre/diyalog_ogrenilen.h"
#include "Altyapi/sistem.h"
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace arayuz::diyalog_ogrenilen {

namespace {

namespace b = arayuz::bicim;
namespace og = cekirdek::ogrenme;

// Checks the shape alone, four, two and two digits: "2024-13-45" passes too. The shown date and
// the sort number below share this test.
const QRegularExpression ISO_GUN{QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$")};

const QString ILK_NOT = QStringLiteral(
    "Bir hareketin açıklamasındaki sabit kısım bir daha görülürse hareket doğrudan bu hesaba yazılır — bu, program kural "
    "aramadan ve cari araması yapmadan ÖNCE bakılan ilk yerdir. Yanlış bir kayıt bu yüzden her ekstrede sessizce "
    "tekrarlanır.");
const QString BOS_HAFIZA = QStringLiteral(
    "Bu firmanın hafızasında henüz eşleştirme yok — Ekstre ekranında hesap kararı verip “Kaydet ve Hafızaya Al” "
    "dediğinizde buraya düşerler.");
const QString UNUT_METNI = QStringLiteral("Seçilenleri Unut");
const QString UYGULANMAZ_ONEKI = QStringLiteral("Uygulanmıyor: ");

} // namespace

// Only a text of the stored date shape is handed to the converter. "2024-3-5" fails the test and
// is shown as it stands, so an odd value in the memory stays visible.
QString _gun(const QString& metin) {
    if (metin.isEmpty()) return QStringLiteral("—");
    return ISO_GUN.match(metin).hasMatch() ? ekran_sonuc::_gun_metni(metin) : metin;
}

// Year times 10000 plus month times 100 plus day: "2024-03-07" gives 20240000 + 300 + 7 =
// 20240307, so comparing numbers compares dates. A record without a readable date gets 0 and lands
// at the end of the newest-first order.
int _sayi(const QString& metin) {
    const QRegularExpressionMatch m = ISO_GUN.match(metin);
    if (!m.hasMatch()) return 0;
    return m.captured(1).toInt() * 10000 + m.captured(2).toInt() * 100 + m.captured(3).toInt();
}

// Folded by the same arama_anahtari() as the typed search in _ara(); a plain contains() works only
// while both sides go through it. The blanks keep the end of one field from running into the start
// of the next.
QString kayit_anahtari(const OgrenilenKayit& k) {
    return cekirdek::firma::arama_anahtari(QStringList{k.parmak_izi, k.hesap, k.hesap_adi, k.ornek}.join(u' '));
}

QString hesap_hucresi(const OgrenilenKayit& k) {
    return QString(k.hesap + QStringLiteral("  ") + b::kisalt(k.hesap_adi, 24)).trimmed();
}

QString unutma_metni(const QList<OgrenilenKayit>& kayitlar) {
    QStringList l{QStringLiteral("%1 eşleştirme hafızadan silinsin mi?").arg(kayitlar.size()), QString()};
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside a fingerprint is
    // not mistaken for a marker. The fingerprint is cut to 52 characters for display; the deletion
    // itself uses the full one.
    for (qsizetype i = 0; i < kayitlar.size() && i < 8; ++i)
        l << QStringLiteral("· %1 → %2").arg(kayitlar[i].parmak_izi.left(52), kayitlar[i].hesap_metni());
    // With 11 records the loop lists 8 and this line says 3 more; with exactly 8 it is left out.
    if (kayitlar.size() > 8) l << QStringLiteral("· … ve %1 kayıt daha").arg(kayitlar.size() - 8);
    l << QString()
      << QStringLiteral("Bu açıklamalar bundan sonra kurallara ya da geçici hesaba düşer. Yanlışlıkla sildiyseniz “↶ Geri "
                        "Al” hepsini yerine koyar.");
    return l.join(u'\n');
}

// ---- The model ----

void OgrenilenModeli::doldur(const QList<OgrenilenKayit>& kayitlar) {
    // Records and search keys change together inside the reset. The proxy filters again after it
    // ends and asks anahtar() for rows by position, so the keys must be complete and in record
    // order before endResetModel().
    beginResetModel();
    _kayitlar = kayitlar;
    _anahtarlar.clear();
    _anahtarlar.reserve(kayitlar.size());
    for (const OgrenilenKayit& k : kayitlar) _anahtarlar << kayit_anahtari(k);
    endResetModel();
}

int OgrenilenModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(_kayitlar.size()); }
int OgrenilenModeli::columnCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(BASLIKLAR.size()); }

QVariant OgrenilenModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= _kayitlar.size()) return {};
    const OgrenilenKayit& k = _kayitlar[i.row()];
    // Answered before the column is looked at, so the index of any cell in the row yields the
    // fingerprint.
    if (rol == ROL_IZ) return k.parmak_izi;
    // A key of the bank's transaction type alone (learned by earlier versions) decides nothing:
    // the row says so with the sentence that refuses to learn it.
    const bool uygulanmaz = cekirdek::oneri::yalniz_islem_turu(k.parmak_izi);
    // These two answers come before the switch and so win over the columns' own: the whole row
    // turns the error colour, the example column's muted colour included, and each cell's tooltip
    // gives the reason.
    if (uygulanmaz && rol == Qt::ForegroundRole) return QColor(b::RENK_HATA);
    if (uygulanmaz && rol == Qt::ToolTipRole) return QString(UYGULANMAZ_ONEKI + cekirdek::oneri::islem_turu_reddi(k.parmak_izi));
    switch (i.column()) {
    case IZ:
        if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole || rol == ROL_SIRALA) return k.parmak_izi;
        break;
    case HESAP:
        if (rol == Qt::DisplayRole || rol == ROL_SIRALA) return hesap_hucresi(k);
        if (rol == Qt::ToolTipRole) return k.hesap_metni();
        if (rol == Qt::FontRole) return b::kod_yazitipi();
        break;
    case ORNEK:
        // Only the shown text is replaced by the refusal. The sort key remains the example itself,
        // so such a row sorts among the others by a text that is not on screen.
        if (uygulanmaz && rol == Qt::DisplayRole)
            return QString(UYGULANMAZ_ONEKI + cekirdek::oneri::islem_turu_reddi(k.parmak_izi));
        if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole || rol == ROL_SIRALA) return k.ornek;
        if (rol == Qt::ForegroundRole) return QColor(b::RENK_SOLUK);
        break;
    case KAYNAK:
        if (rol == Qt::DisplayRole || rol == ROL_SIRALA) return k.kaynak;
        break;
    case ADET:
        if (rol == Qt::DisplayRole) return QString::number(k.adet);
        if (rol == ROL_SIRALA) return k.adet;
        break;
    // The shown form starts with the day, and as text 02.01.2025 would come before 31.12.2024; the
    // number from _sayi() sorts them by date.
    case SON:
        if (rol == Qt::DisplayRole) return _gun(k.son);
        if (rol == ROL_SIRALA) return _sayi(k.son);
        if (rol == Qt::ToolTipRole) return QStringLiteral("Eklenme: %1").arg(_gun(k.eklenme));
        break;
    default:
        break;
    }
    if (rol == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant OgrenilenModeli::headerData(int bolum, Qt::Orientation yon, int rol) const {
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < BASLIKLAR.size()) return BASLIKLAR[bolum];
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

OgrenilenSuzgeci::OgrenilenSuzgeci(QObject* ust) : QSortFilterProxyModel(ust) { setSortRole(ROL_SIRALA); }

// Takes text already folded. An unchanged search returns at once and spares a pass over thousands
// of rows; after a re-listing the model's reset makes the proxy filter again on its own.
void OgrenilenSuzgeci::ara(const QString& katli) {
    if (katli == _arama) return;
    _arama = katli;
    invalidateFilter();
}

// satir is a row of the source model, which is what anahtar() expects. The search is one piece of
// text, blanks included: its words must stand in the key side by side and in that order. The cast
// requires the source to be an OgrenilenModeli.
bool OgrenilenSuzgeci::filterAcceptsRow(int satir, const QModelIndex&) const {
    if (_arama.isEmpty()) return true;
    const auto* m = static_cast<const OgrenilenModeli*>(sourceModel());
    return m->anahtar(satir).contains(_arama);
}

// ---- The window ----

OgrenilenDiyalogu::OgrenilenDiyalogu(const QString& firma_, const QString& kural_yolu_, QWidget* parent)
    : QDialog(parent), firma(firma_), kural_yolu(kural_yolu_) {
    setWindowTitle(QStringLiteral("%1 — Öğrenilen Kararlar").arg(firma));
    resize(980, 600);
    auto* d = new QVBoxLayout(this);

    auto* ust = new QHBoxLayout;
    ozet = new QLabel(this);
    ozet->setObjectName(QStringLiteral("altbaslik"));
    ozet->setWordWrap(true);
    arama = new QLineEdit(this);
    arama->setFixedWidth(320);
    arama->setPlaceholderText(QStringLiteral("açıklama · hesap kodu · unvan ara… (Türkçe harf farkı önemsiz)"));
    arama->setClearButtonEnabled(true);
    ust->addWidget(ozet, 1);
    ust->addWidget(arama);
    d->addLayout(ust);

    model = new OgrenilenModeli(this);
    suzgec = new OgrenilenSuzgeci(this);
    // Wired from the inside out: the proxy gets its source, then the view gets the proxy.
    // setModel() also creates the selection model, so the connection to selectionModel() further
    // down has to come after it.
    suzgec->setSourceModel(model);
    tablo = new QTableView(this);
    tablo->setObjectName(QStringLiteral("tabloOgrenilen"));
    tablo->setModel(suzgec);
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(30);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    tablo->setWordWrap(false);
    tablo->setTextElideMode(Qt::ElideRight);
    QHeaderView* ub = tablo->horizontalHeader();
    ub->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ub->setHighlightSections(false);
    ub->setMinimumSectionSize(90);
    ub->setSectionResizeMode(OgrenilenModeli::IZ, QHeaderView::Stretch);
    ub->setSectionResizeMode(OgrenilenModeli::HESAP, QHeaderView::Interactive);
    ub->resizeSection(OgrenilenModeli::HESAP, 250);
    ub->setSectionResizeMode(OgrenilenModeli::ORNEK, QHeaderView::Stretch);
    for (int s : {int(OgrenilenModeli::KAYNAK), int(OgrenilenModeli::ADET), int(OgrenilenModeli::SON)})
        ub->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    d->addWidget(tablo, 1);

    not_satiri = new QLabel(ILK_NOT, this);
    not_satiri->setObjectName(QStringLiteral("altbaslik"));
    not_satiri->setWordWrap(true);
    d->addWidget(not_satiri);

    auto* alt = new QHBoxLayout;
    dugme_dosya = new QPushButton(QStringLiteral("Kayıt Dosyasını Aç"), this);
    dugme_dosya->setToolTip(QStringLiteral("Hafıza kayıt dosyasını Gezgin'de gösterir — dosyayı elle de düzenleyebilirsiniz "
                                           "(ileri düzey)."));
    dugme_geri = new QPushButton(QStringLiteral("↶ Geri Al"), this);
    dugme_geri->setToolTip(QStringLiteral("Az önce unutulan kayıtları hafızaya geri koyar."));
    dugme_geri->hide();
    dugme_unut = new QPushButton(UNUT_METNI, this);
    dugme_unut->setObjectName(QStringLiteral("kucukSil"));
    dugme_unut->setToolTip(QStringLiteral("Seçili eşleştirmeleri hafızadan siler. O açıklamalar bundan sonra kurallara ya "
                                          "da geçici hesaba düşer."));
    dugme_unut->setEnabled(false);
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugme_kapat->setObjectName(QStringLiteral("birincil"));
    alt->addWidget(dugme_dosya);
    alt->addStretch(1);
    alt->addWidget(dugme_geri);
    alt->addWidget(dugme_unut);
    alt->addWidget(dugme_kapat);
    d->addLayout(alt);
    // Dialog buttons are auto-default from the start, and Enter in the search field would press
    // one of them. The loop has to run after the last button is created to reach them all.
    for (QPushButton* k : findChildren<QPushButton*>()) k->setAutoDefault(false);

    connect(arama, &QLineEdit::textChanged, this, &OgrenilenDiyalogu::_ara);
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, &OgrenilenDiyalogu::_secim_degisti);
    connect(dugme_dosya, &QPushButton::clicked, this, &OgrenilenDiyalogu::_dosyayi_ac);
    connect(dugme_geri, &QPushButton::clicked, this, &OgrenilenDiyalogu::_geri_al);
    connect(dugme_unut, &QPushButton::clicked, this, &OgrenilenDiyalogu::_unut);
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::accept);

    yenile();  // a missing company folder raises here; the window is then never shown
}

void OgrenilenDiyalogu::yenile() {
    kayitlar = og::listele(firma);
    tablo->setSortingEnabled(false);
    model->doldur(kayitlar);
    // Sorting is off while the model fills. Switching it on sorts by whatever column the header
    // last had, so the next line sets last seen, newest first; a sort the user picked is lost at
    // every re-read.
    tablo->setSortingEnabled(true);
    tablo->sortByColumn(OgrenilenModeli::SON, Qt::DescendingOrder);
    _ara();
}

void OgrenilenDiyalogu::_ara() {
    suzgec->ara(cekirdek::firma::arama_anahtari(arama->text().trimmed()));
    // An empty memory is tested first, so its hint shows even while a search is typed. The match
    // count is read after the filter has been applied.
    if (kayitlar.isEmpty())
        ozet->setText(BOS_HAFIZA);
    else if (!suzgec->arama().isEmpty())
        ozet->setText(QStringLiteral("%1 eşleştirme · %2 tanesi aramaya uyuyor")
                          .arg(QString::number(kayitlar.size()), QString::number(suzgec->rowCount())));
    else
        ozet->setText(QStringLiteral("%1 öğrenilmiş eşleştirme").arg(kayitlar.size()));
    // A new search can hide selected rows, which changes the count on the button.
    _secim_degisti();
}

QList<OgrenilenKayit> OgrenilenDiyalogu::secilenler() const {
    // The proxy holds only the rows the search shows, so a hidden row never counts.
    QSet<QString> izler;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) izler.insert(i.data(ROL_IZ).toString());
    QList<OgrenilenKayit> l;
    if (izler.isEmpty()) return l;
    // Walking the listing rather than the selection returns full records in listing order,
    // whatever the order of the clicks.
    for (const OgrenilenKayit& k : kayitlar)
        if (izler.contains(k.parmak_izi)) l << k;
    return l;
}

void OgrenilenDiyalogu::_secim_degisti() {
    const qsizetype n = secilenler().size();
    dugme_unut->setEnabled(n > 0);
    dugme_unut->setText(n > 0 ? QStringLiteral("%1 (%2)").arg(UNUT_METNI, QString::number(n)) : UNUT_METNI);
}

void OgrenilenDiyalogu::_unut() {
    const QList<OgrenilenKayit> secili = secilenler();
    if (secili.isEmpty()) return;
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Eşleştirmeleri unut"), unutma_metni(secili),
                     QMessageBox::NoButton, this);
    QPushButton* unut = kutu.addButton(QStringLiteral("Unut"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Enter, Escape and closing the box all lead to Vazgeç; only a press on Unut passes the test
    // below.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() != unut) return;
    QStringList izler;
    for (const OgrenilenKayit& k : secili) izler << k.parmak_izi;
    og::OgrenmeSonucu S;
    try {
        b::bekleme_imleci imlec;
        S = og::unut(firma, kural_yolu, izler);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Silinemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    // Replaced, not extended: after forgetting 3 and then 2 records, the undo returns the last 2.
    // The list holds the records as the core reported them removed.
    _geri_listesi = S.silinen_kayitlar;
    dugme_geri->setText(QStringLiteral("↶ Geri Al (%1)").arg(_geri_listesi.size()));
    dugme_geri->setVisible(!_geri_listesi.isEmpty());
    // Set before the re-read, so an exception from the listing cannot leave a completed deletion
    // unreported.
    degisti = true;
    yenile();
    not_satiri->setText(QStringLiteral("%1 eşleştirme unutuldu — geri almak için ↶ Geri Al. Şablonu YENİDEN ÜRETİN: "
                                       "diskteki fiş hâlâ eski kararları taşıyor.")
                            .arg(S.silinen_kayitlar.size()));
}

// Runs once per forgetting: success clears the list and hides the button, even when some records
// were not returned, while an exception leaves both for another try. degisti stays true, since the
// forgetting before it already set it.
void OgrenilenDiyalogu::_geri_al() {
    if (_geri_listesi.isEmpty()) return;
    og::OgrenmeSonucu S;
    try {
        b::bekleme_imleci imlec;
        S = og::geri_yukle(firma, kural_yolu, _geri_listesi);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Geri alınamadı"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    const int n = S.ogrenilen_sayisi();
    // Records sent minus records put back: 5 sent and 4 returned leave 1, and the note explains
    // it.
    const int kalan = int(_geri_listesi.size()) - n;
    _geri_listesi.clear();
    dugme_geri->hide();
    yenile();
    QString metin = QStringLiteral("%1 eşleştirme hafızaya geri kondu.").arg(n);
    if (kalan > 0)
        metin += QStringLiteral("  %1 tanesi geri konmadı — o açıklama arada yeniden öğrenildi ve yeni karar korundu.")
                     .arg(kalan);
    not_satiri->setText(metin);
}

void OgrenilenDiyalogu::_dosyayi_ac() {
    QString dizin;
    try {
        dizin = cekirdek::firma::firma_dizini(firma);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
        return;
    }
    const QString yol = cekirdek::firma::_ogrenilen_yolu(dizin);
    const QFileInfo bilgi(yol);
    // Shows the file itself when it exists, otherwise opens its folder; when neither is there,
    // nothing happens.
    if (bilgi.isFile())
        altyapi::gezginde_goster(yol);
    else if (bilgi.absoluteDir().exists())
        altyapi::kabukla_ac(bilgi.absolutePath());
}

} // namespace arayuz::diyalog_ogrenilen
