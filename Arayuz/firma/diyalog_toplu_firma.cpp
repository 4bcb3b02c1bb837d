/*
 * Turns the rows of a workbook into candidate companies and creates the ones that can be added.
 * The constructor reads the sheet names, _sayfa_yukle reads the current sheet into satirlar and
 * proposes a column and header row, and _yenile derives the candidates, table, summary and button
 * from them. A change of sheet reads the file again, while a change of column, header row or book
 * type only runs _yenile. _olustur works on the candidates left by the last _yenile, so what is
 * created is what the table shows.
 */
#include "Arayuz/firma/diyalog_toplu_firma.h"

#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::diyalog_toplu_firma {

namespace {

namespace b = arayuz::bicim;
namespace tf = cekirdek::toplu_firma;
namespace hm = cekirdek::hata_metni;

// The flags leave out ItemIsEditable, so a cell can be selected but not changed.
QTableWidgetItem* oge(const QString& metin) {
    auto* o = new QTableWidgetItem(metin);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return o;
}

} // namespace

// Each step uses n - 1 because the letters have no zero digit. For index 27, n is 28: 27 % 26
// gives B, n becomes 27 / 26 = 1, which gives A, so the result is AB. A negative index gives an
// empty string.
QString _sutun_harfi(int indeks) {
    QString s;
    for (int n = indeks + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

// A state that matches none of the four known ones is shown by its own text in the muted colour
// instead of being left blank.
std::pair<QString, QString> durum_gorunumu(const tf::Aday& a) {
    if (a.durum == tf::YENI) return {QStringLiteral("eklenecek"), QString::fromLatin1(b::RENK_OK)};
    if (a.durum == tf::VAR) return {QStringLiteral("zaten kayıtlı"), QString::fromLatin1(b::RENK_SOLUK)};
    if (a.durum == tf::TEKRAR) return {QStringLiteral("listede tekrar ediyor"), QString::fromLatin1(b::RENK_UYARI)};
    if (a.durum == tf::GECERSIZ)
        return {a.aciklama.isEmpty() ? QStringLiteral("geçersiz") : QStringLiteral("geçersiz (%1)").arg(a.aciklama),
                QString::fromLatin1(b::RENK_HATA)};
    return {a.durum, QString::fromLatin1(b::RENK_SOLUK)};
}

TopluFirmaDiyalogu::TopluFirmaDiyalogu(const QString& yol_, QWidget* ust) : QDialog(ust), yol(yol_) {
    setWindowTitle(QStringLiteral("Excel'den Toplu Firma Ekle"));
    resize(760, 560);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);

    baslik = new QLabel(QFileInfo(yol).fileName(), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    b::daraltilabilir({baslik});
    d->addWidget(baslik);

    auto* secim = new QHBoxLayout;
    sayfa = new QComboBox(this);
    sutun = new QComboBox(this);
    // The width follows a minimum of 12 characters instead of the longest entry, since an entry
    // can carry up to 40 characters of header text.
    sutun->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    sutun->setMinimumContentsLength(12);
    baslik_satiri = new QSpinBox(this);
    // Rows count from 1 here and 0 means no header. As 0 is the minimum, the spin box shows the
    // special text "yok" in its place.
    baslik_satiri->setRange(0, 50);
    baslik_satiri->setSpecialValueText(QStringLiteral("yok"));
    secim->addWidget(new QLabel(QStringLiteral("Sayfa"), this));
    secim->addWidget(sayfa);
    secim->addWidget(new QLabel(QStringLiteral("Firma adı sütunu"), this));
    secim->addWidget(sutun, 1);
    secim->addWidget(new QLabel(QStringLiteral("Başlık satırı"), this));
    secim->addWidget(baslik_satiri);
    secim->addStretch(0);
    d->addLayout(secim);

    tablo = new QTableWidget(0, 3, this);
    tablo->setHorizontalHeaderLabels(
        {QStringLiteral("Excel'de yazan"), QStringLiteral("Firma klasörü"), QStringLiteral("Durum")});
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setAlternatingRowColors(true);
    tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tablo->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    d->addWidget(tablo, 1);

    auto* tur = new QLabel(QStringLiteral("Bu listedeki firmaların defter türü"), this);
    tur->setFont(b::kalin(10));
    d->addWidget(tur);
    defter = new diyalog_firma::DefterSecici(this);
    d->addWidget(defter);

    ozet = new QLabel(this);
    ozet->setObjectName(QStringLiteral("altbaslik"));
    ozet->setTextFormat(Qt::PlainText);
    ozet->setWordWrap(true);
    d->addWidget(ozet);

    auto* kutu = new QDialogButtonBox(this);
    dugme_ekle = kutu->addButton(QStringLiteral("Ekle"), QDialogButtonBox::AcceptRole);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_vazgec = kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    d->addWidget(kutu);
    connect(kutu, &QDialogButtonBox::accepted, this, &TopluFirmaDiyalogu::_olustur);
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QStringList adlar;
    try {
        b::bekleme_imleci imlec;
        adlar = tf::sayfalar(yol);
    } catch (const hm::BilesenEksik& e) {
        hata = true;
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Excel okunamadı"), hm::eksik_bilesen(e.ad()));
        return;
    } catch (...) {
        // The flag is set before the message opens, and the return skips the connections and the
        // first load, as there is no sheet to work with.
        hata = true;
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Excel okunamadı"),
                      QStringLiteral("Dosya açılamadı:\n%1\n\n%2")
                          .arg(QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath()),
                               hm::kullanici_cumlesi(std::current_exception(), yol)));
        return;
    }
    // With no names reported, one empty entry still gives the combo box a current item, and
    // tf::oku is then called with an empty sheet name.
    if (adlar.isEmpty()) adlar << QString();
    {
        const QSignalBlocker dur(sayfa);
        sayfa->addItems(adlar);
    }
    sayfa->setEnabled(adlar.size() > 1);
    // The connections are made after the sheet list is filled, so the first load is the explicit
    // call below and happens once.
    connect(sayfa, &QComboBox::currentIndexChanged, this, &TopluFirmaDiyalogu::_sayfa_yukle);
    connect(sutun, &QComboBox::currentIndexChanged, this, &TopluFirmaDiyalogu::_yenile);
    connect(baslik_satiri, &QSpinBox::valueChanged, this, &TopluFirmaDiyalogu::_yenile);
    connect(defter, &diyalog_firma::DefterSecici::degisti, this, &TopluFirmaDiyalogu::_yenile);
    _sayfa_yukle();
}

// Replaces everything that depends on the sheet, then calls _yenile once, when the rows, column
// and header row all belong together.
void TopluFirmaDiyalogu::_sayfa_yukle() {
    try {
        b::bekleme_imleci imlec;
        const tf::Okuma O = tf::oku(yol, sayfa->currentText());
        satirlar = O.satirlar;
        atlanan_notu = O.atlanan_notu();
    } catch (...) {
        // A sheet that cannot be read leaves no rows behind. The code below still runs, empties
        // the column list and disables the add button, so candidates of the previous sheet cannot
        // be created by mistake.
        satirlar.clear();
        atlanan_notu.clear();
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Sayfa okunamadı"),
                      hm::kullanici_cumlesi(std::current_exception(), yol));
    }
    const auto [baslik_no, ad_sutunu] = tf::tahmin(satirlar);
    int en = 0;
    // Rows may differ in length, so the longest one decides how many columns are offered.
    for (const QStringList& s : std::as_const(satirlar)) en = std::max(en, int(s.size()));
    {
        // Clearing the list and adding the first item both change the current index. Unblocked,
        // each would run _yenile on a half-filled column list.
        const QSignalBlocker dur(sutun);
        sutun->clear();
        for (int c = 0; c < en; ++c) {
            QString metin = _sutun_harfi(c);
            if (baslik_no >= 0 && baslik_no < satirlar.size()) {
                // value returns an empty string when the header row is shorter than this column,
                // and the entry then shows the letter alone.
                const QString h = satirlar[baslik_no].value(c).trimmed();
                if (!h.isEmpty()) metin += QStringLiteral("  —  ") + b::kisalt(h, 40);
            }
            sutun->addItem(metin, c);
        }
        // The item's data holds the column index. If the proposed column is not in the list, the
        // first column stays current.
        const int i = sutun->findData(ad_sutunu);
        if (i >= 0) sutun->setCurrentIndex(i);
    }
    {
        const QSignalBlocker dur(baslik_satiri);
        // The proposal counts rows from 0 and the spin box from 1: index 2 shows as 3, and -1
        // becomes 0, shown as "yok".
        baslik_satiri->setValue(baslik_no + 1);
    }
    _yenile();
}

void TopluFirmaDiyalogu::_yenile() {
    // The validity test matters because an invalid value would convert to 0 and pass for column A.
    const int c = sutun->currentData().isValid() ? sutun->currentData().toInt() : -1;
    tablo->setRowCount(0);
    if (c < 0 || satirlar.isEmpty()) {
        adaylar.clear();
        ozet->setText(QStringLiteral("Bu sayfada okunacak satır yok."));
        dugme_ekle->setEnabled(false);
        dugme_ekle->setText(QStringLiteral("Ekle"));
        return;
    }
    // Back to counting from 0: a header row of 3 is passed as 2, and "yok" as -1.
    adaylar = tf::adaylar(satirlar, c, baslik_satiri->value() - 1);
    tablo->setRowCount(int(adaylar.size()));
    int yeni = 0, kayitli = 0;
    QFont kalin = b::kalin(10);
    for (int r = 0; r < adaylar.size(); ++r) {
        const tf::Aday& a = adaylar[r];
        tablo->setItem(r, 0, oge(a.ham));
        QTableWidgetItem* ad = oge(a.ad.isEmpty() ? QStringLiteral("—") : a.ad);
        if (a.eklenebilir()) ad->setFont(kalin);
        tablo->setItem(r, 1, ad);
        const auto [metin, renk] = durum_gorunumu(a);
        QTableWidgetItem* durum = oge(metin);
        durum->setForeground(QColor(renk));
        tablo->setItem(r, 2, durum);
        if (a.eklenebilir()) ++yeni;
        else if (a.durum == tf::VAR) ++kayitli;
    }
    // Whatever is neither new nor already registered, such as repeats and invalid names. With 10
    // rows, 6 new and 3 registered, 1 is skipped.
    const int atlanan = int(adaylar.size()) - yeni - kayitli;
    const QString tur = defter->secili();
    QString t = QStringLiteral("%1 satır okundu · %2 yeni firma · %3 zaten kayıtlı · %4 atlanacak")
                    .arg(QString::number(adaylar.size()), QString::number(yeni), QString::number(kayitli),
                         QString::number(atlanan));
    if (yeni > 0)
        t += tur.isEmpty() ? QStringLiteral("  ·  ⚠ defter türünü seçin")
                           : QStringLiteral("  ·  hepsi %1 olarak açılacak").arg(cekirdek::defter::tur_adi(tur));
    // A list longer than the reader's limit is never cut short without a word.
    if (!atlanan_notu.isEmpty()) t += QStringLiteral("\n") + atlanan_notu;
    ozet->setText(t);
    // Both conditions are needed: at least one addable row and a chosen book type. Choosing the
    // type comes back here through the selector's degisti signal.
    dugme_ekle->setEnabled(yeni > 0 && !tur.isEmpty());
    dugme_ekle->setText(yeni > 0 ? QStringLiteral("%1 Firmayı Ekle").arg(yeni) : QStringLiteral("Ekle"));
}

void TopluFirmaDiyalogu::_olustur() {
    const QString tur = defter->secili();
    // The button's state stands for the outcome of the last _yenile, so nothing is created if this
    // is reached while adding is not allowed.
    if (!dugme_ekle->isEnabled() || tur.isEmpty()) return;
    std::pair<QStringList, QStringList> S;
    {
        b::bekleme_imleci imlec;
        S = tf::olustur(adaylar, tur);
    }
    eklenen = S.first;
    // The first list holds the companies created, the second the ones that failed. The message
    // lists at most the first 15 failures.
    if (!S.second.isEmpty())
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Bazı firmalar eklenemedi"),
                      QStringLiteral("%1 firma eklendi.\n\nEklenemeyenler:\n%2")
                          .arg(QString::number(eklenen.size()), S.second.mid(0, 15).join(u'\n')));
    // Also reached when some rows failed, since the others already exist by then; eklenen tells
    // the caller which.
    accept();
}

} // namespace arayuz::diyalog_toplu_firma
