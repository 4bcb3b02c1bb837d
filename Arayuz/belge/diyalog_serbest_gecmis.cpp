// The free-voucher history window.
#include "Arayuz/belge/diyalog_serbest_gecmis.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace arayuz::diyalog_serbest_gecmis {

namespace sa = cekirdek::serbest_akis;

namespace {

// Yields an empty string for a non-object, a missing key or a value of another type. An incomplete
// history entry thus gives a blank cell instead of an exception.
QString m(const Json& j, const char* a) {
    if (!j.is_object()) return {};
    const auto it = j.find(a);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The numeric counterpart of m: whatever is not a number counts as 0, so a missing count is
// displayed as "0".
double sayi(const Json& j, const char* a) {
    if (!j.is_object()) return 0;
    const auto it = j.find(a);
    return it != j.end() && it->is_number() ? it->get<double>() : 0;
}

// The flags leave out editing but keep selection, which geri_al() depends on. The caller hands the
// new item to the table, which then owns it.
QTableWidgetItem* oge(const QString& t) {
    auto* o = new QTableWidgetItem(t);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return o;
}

} // namespace

SerbestGecmisDiyalogu::SerbestGecmisDiyalogu(const QString& firma, QWidget* ust) : QDialog(ust), firma_(firma) {
    setWindowTitle(QStringLiteral("Serbest Fiş — Geçmiş"));
    resize(640, 380);
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(12, 12, 12, 12);
    dikey->setSpacing(8);
    auto* aciklama = new QLabel(QStringLiteral(
        "Geçmişe alınan kayıtlar yeni fişe girmez; mükerrer önleme yine tüm kayıtlara bakar. 'Çalışma Alanına Geri Al' kayıtları "
        "yeniden üretime açar — fiş dosyasına dokunmaz."));
    aciklama->setWordWrap(true);
    bicim::daraltilabilir({aciklama});
    dikey->addWidget(aciklama);

    tablo = new QTableWidget(0, 5);
    tablo->setHorizontalHeaderLabels({QStringLiteral("ZAMAN"), QStringLiteral("DÖNEM"), QStringLiteral("KAYIT"), QStringLiteral("FİŞ"),
                                      QStringLiteral("TOPLAM")});
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row r of the table has to stay entry r of `girisler`, since geri_al() uses the selected row
    // numbers as list indexes. Sorting the view would break that match.
    tablo->setSortingEnabled(false);
    tablo->horizontalHeader()->setStretchLastSection(true);
    tablo->setColumnWidth(0, 140);
    tablo->setColumnWidth(1, 150);
    bicim::kaydirmali_daralt({tablo});
    dikey->addWidget(tablo, 1);

    hata = new QLabel;
    hata->setObjectName(QStringLiteral("altbaslik"));
    hata->setWordWrap(true);
    hata->hide();
    bicim::daraltilabilir({hata});
    dikey->addWidget(hata);

    auto* alt = new QHBoxLayout;
    dugme_geri_al = new QPushButton(QStringLiteral("↶ Çalışma Alanına Geri Al"));
    // Keeps the Enter key from starting a restore.
    dugme_geri_al->setAutoDefault(false);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    alt->addWidget(dugme_geri_al);
    alt->addStretch(1);
    alt->addWidget(kapat);
    dikey->addLayout(alt);
    connect(dugme_geri_al, &QPushButton::clicked, this, &SerbestGecmisDiyalogu::geri_al);
    // Closing ends in reject even after successful restores, so the dialog's result code says
    // nothing about them; `degisti` does.
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    doldur();
}

// Reloads the whole list and rebuilds the rows from it, both at opening and after each restore
// attempt. A read that throws leaves an empty list, and the table then shows its empty note.
void SerbestGecmisDiyalogu::doldur() {
    try {
        girisler = sa::gecmis_listesi(firma_);
    } catch (...) {
        girisler.clear();
    }
    tablo->setRowCount(int(girisler.size()));
    for (int r = 0; r < girisler.size(); ++r) {
        const Json& g = girisler[r];
        tablo->setItem(r, 0, oge(m(g, "zaman")));
        tablo->setItem(r, 1, oge(m(g, "donem")));
        // The count passes through qint64 so that a number read as 12.0 is printed as "12".
        tablo->setItem(r, 2, oge(QString::number(qint64(sayi(g, "kayit_sayisi")))));
        tablo->setItem(r, 3, oge(QString::number(qint64(sayi(g, "fis_sayisi")))));
        auto* t = new bicim::SayisalOge(sayi(g, "toplam"));
        // This cell is not made by oge(), so the same read-only flags are set here.
        t->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tablo->setItem(r, 4, t);
    }
    bicim::bos_tablo_notu(tablo, QStringLiteral("Henüz geçmişe alınmış üretim yok."));
}

void SerbestGecmisDiyalogu::geri_al() {
    QSet<int> satirlar;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) satirlar.insert(i.row());
    if (satirlar.isEmpty()) return;
    // A QSet has no useful order. Sorting makes the restores, and the messages they may produce,
    // follow the table from top to bottom.
    QList<int> sirali(satirlar.begin(), satirlar.end());
    std::sort(sirali.begin(), sirali.end());
    QStringList hatalar;
    {
        // The inner braces end this object's lifetime before the messages are shown and the table
        // is refilled.
        bicim::bekleme_imleci imlec;
        for (int r : sirali) {
            if (r >= girisler.size()) continue;
            // An entry without a `rapor_id` gives the restore call nothing to name it by, so it is
            // passed over without a message.
            const QString id = m(girisler[r], "rapor_id");
            if (id.isEmpty()) continue;
            try {
                sa::gecmis_geri_al(firma_, id);
                // Reached only when the call did not throw, and not reset afterwards: one success
                // keeps the flag true through later failed attempts.
                degisti = true;
            } catch (...) {
                // The entry stays; the user is told why instead of seeing nothing happen.
                hatalar << cekirdek::hata_metni::kullanici_cumlesi();
            }
        }
    }
    // Three entries failing for the same reason produce one line, not three. With no failure the
    // text becomes empty and the label is hidden, which also removes an earlier message.
    hatalar.removeDuplicates();
    hata->setText(hatalar.join(u'\n'));
    hata->setVisible(!hatalar.isEmpty());
    // Runs after failures too, because other entries of the same selection may have been restored
    // and the rows must match the list again.
    doldur();
}

} // namespace arayuz::diyalog_serbest_gecmis
