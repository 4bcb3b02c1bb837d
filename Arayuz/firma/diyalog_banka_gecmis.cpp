// The bank history window: two tables of accounts (work and archive), bulk archiving and
// bulk restoring through the company store.
#include "Arayuz/firma/diyalog_banka_gecmis.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz {

namespace fm = cekirdek::firma;
namespace gd = cekirdek::gecmis_deposu;

namespace {

const QString NOT_METNI = QStringLiteral(
    "Bir hesabın işi bitince GEÇMİŞE ALIN: çalışma alanı boşalır ve şablonlar Çıktılar panelinden düşer — hiçbir "
    "dosya silinmez. Geçmiştekiler buradan tek tıkla geri çağrılır.");
// Also the base text to which _dugmeleri_tazele appends the ticked count, so it must stay free of
// a number itself. The same goes for GERI_AL below.
const QString ARSIVLE = QStringLiteral("↓ Seçilenleri Geçmişe Al");
const QString GERI_AL = QStringLiteral("↶ Seçilenleri Çalışma Alanına Geri Al");
const QString CALISMA_BOS = QStringLiteral("Üretilmiş şablonu olan hesap yok — önce 'Aktarımı Çalıştır'.");
const QString GECMIS_BOS =
    QStringLiteral("Geçmişe alınmış iş yok — bir hesabın işini bitirdiğinizde yukarıdan 'Geçmişe Al' deyin.");

// Builds an empty table with ust as its Qt parent. The header labels follow the order of Sutun:
// indexes 0 to 4 exist in both tables, while index 5, GECMISE_ALINDI, exists only when gecmis_mi
// is true. A new column has to be added to the count, the labels, the enum and _doldur together.
QTableWidget* tablo_yap(bool gecmis_mi, QWidget* ust) {
    auto* t = new QTableWidget(0, gecmis_mi ? 6 : 5, ust);
    QStringList basliklar{QString(), QStringLiteral("BANKA İSMİ"), QStringLiteral("MUHASEBE KODU"),
                          QStringLiteral("DÖNEM"), QStringLiteral("ŞABLON")};
    if (gecmis_mi) basliklar << QStringLiteral("GEÇMİŞE ALINDI");
    t->setHorizontalHeaderLabels(basliklar);
    t->setObjectName(gecmis_mi ? QStringLiteral("gecmis_tablosu") : QStringLiteral("calisma_tablosu"));
    t->verticalHeader()->hide();
    // _doldur inserts a row and then sets its cells by that row number. With sorting on, the row
    // could move between two setItem calls and the remaining cells would land on another account.
    t->setSortingEnabled(false);
    t->setAlternatingRowColors(true);
    t->setShowGrid(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bicim::kaydirmali_daralt({t});
    return t;
}

// Returns the layout and hands the two new widgets back through the reference parameters, so the
// caller's members are set by this call. The label has no text yet; yenile writes it with the row
// count. The layout has no parent until the caller passes it to addLayout.
QHBoxLayout* baslik_satiri(QLabel*& baslik, QPushButton*& tumu, QWidget* ust) {
    auto* d = new QHBoxLayout;
    d->setContentsMargins(0, 0, 0, 0);
    baslik = new QLabel(ust);
    baslik->setFont(bicim::kalin(10));
    tumu = new QPushButton(QStringLiteral("Tümünü Seç"), ust);
    tumu->setObjectName(QStringLiteral("kucuk"));
    d->addWidget(baslik, 1);
    d->addWidget(tumu);
    return d;
}

// The leading stretch takes the free width, which keeps w at its own size on the right edge.
QHBoxLayout* saga(QWidget* w) {
    auto* d = new QHBoxLayout;
    d->setContentsMargins(0, 0, 0, 0);
    d->addStretch(1);
    d->addWidget(w);
    return d;
}

} // namespace

// Builds the window from top to bottom, then connects it, then fills it. yenile comes last because
// it writes to both tables, both headings and four of the buttons, so all of them must already
// exist.
BankaGecmisDiyalogu::BankaGecmisDiyalogu(const QString& firma_adi_, const QList<fm::BankaHesabi>& hesaplar, QWidget* ust)
    : QDialog(ust), firma_adi(firma_adi_) {
    setWindowTitle(QStringLiteral("Geçmiş — %1 · bankalar").arg(firma_adi));
    // An account without a bank name is shown by its own name. If both are empty, _doldur falls
    // back to the code. Should a code occur twice in the list, the later entry replaces the
    // earlier one.
    for (const auto& h : hesaplar) adlar.insert(h.kod, h.banka_adi().isEmpty() ? h.ad : h.banka_adi());

    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);
    not_ = new QLabel(NOT_METNI, this);
    not_->setObjectName(QStringLiteral("altbaslik"));
    not_->setWordWrap(true);
    d->addWidget(not_);

    d->addLayout(baslik_satiri(calisma_basligi, calisma_tumu, this));
    calisma_tablosu = tablo_yap(false, this);
    d->addWidget(calisma_tablosu, 1);
    dugme_arsivle = new QPushButton(ARSIVLE, this);
    dugme_arsivle->setObjectName(QStringLiteral("birincil"));
    dugme_arsivle->setToolTip(QStringLiteral("Seçili hesapların ÜRETİLMİŞ şablonlarını (banka · KMH · POS) geçmişe alır. "
                                             "Dosyalar silinmez; aşağıdaki listeden geri alabilirsiniz."));
    d->addLayout(saga(dugme_arsivle));

    d->addLayout(baslik_satiri(gecmis_basligi, gecmis_tumu, this));
    gecmis_tablosu = tablo_yap(true, this);
    d->addWidget(gecmis_tablosu, 1);
    dugme_geri_al = new QPushButton(GERI_AL, this);
    dugme_geri_al->setToolTip(QStringLiteral(
        "Seçili hesapların şablonlarını çalışma alanına geri getirir — Çıktılar panelinde ve hesabın sonuç panelinde "
        "yeniden görünür. Veri silinmez, yalnız arşiv işareti düşer."));
    d->addLayout(saga(dugme_geri_al));

    sonuc_notu = new QLabel(this);
    sonuc_notu->setObjectName(QStringLiteral("altbaslik"));
    sonuc_notu->setWordWrap(true);
    // The note can end with an error sentence. Plain text keeps characters such as < in it visible
    // instead of letting the label interpret them as markup.
    sonuc_notu->setTextFormat(Qt::PlainText);
    d->addWidget(sonuc_notu);
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    d->addLayout(saga(dugme_kapat));

    bicim::ekrana_yerlestir(this, QSize(880, 620), 0.9, 0.85);

    // A tick changed by the user arrives as itemChanged and updates the counts on the buttons.
    // Code that changes ticks itself blocks this signal and calls _dugmeleri_tazele once at the
    // end.
    for (QTableWidget* t : {calisma_tablosu, gecmis_tablosu})
        connect(t, &QTableWidget::itemChanged, this, [this] { _dugmeleri_tazele(); });
    connect(calisma_tumu, &QPushButton::clicked, this, [this] { tumunu_sec(calisma_tablosu); });
    connect(gecmis_tumu, &QPushButton::clicked, this, [this] { tumunu_sec(gecmis_tablosu); });
    connect(dugme_arsivle, &QPushButton::clicked, this, [this] { arsivle(); });
    connect(dugme_geri_al, &QPushButton::clicked, this, [this] { geri_al(); });
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
    yenile();
}

// Rebuilds everything shown from the store, so it is also what follows an archive or restore. The
// old rows go, and with them the ticks; sonuc_notu is left alone, which lets the callers write
// their result after it.
void BankaGecmisDiyalogu::yenile() {
    // 1.
    fm::HesapIsleri isler;
    if (!firma_adi.isEmpty()) {
        // A read that throws does not leave the window half filled: isler ends up empty, and both
        // tables then show their empty notes.
        try {
            isler = fm::banka_isleri(firma_adi);
        } catch (...) {
            isler.clear();
        }
    }
    // 2. Account-code order.
    std::sort(isler.begin(), isler.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    calisma.clear();
    gecmis.clear();
    for (const auto& [kod, is] : isler) {
        // The two tests are independent, so one account can stand in both tables. With 2 active
        // and 3 archived outputs it gets a row with "2 şablon" above and one with "3 şablon"
        // below; with neither it gets no row.
        if (!is.aktif.isEmpty()) calisma.append({kod, is});
        if (!is.arsivli.isEmpty()) gecmis.append({kod, is});
    }
    // 3.
    _doldur(calisma_tablosu, calisma, false);
    _doldur(gecmis_tablosu, gecmis, true);
    // 4.
    calisma_basligi->setText(calisma.isEmpty() ? QStringLiteral("ÇALIŞMADAKİ İŞ YOK")
                                               : QStringLiteral("ÇALIŞMADAKİ İŞLER (%1)").arg(calisma.size()));
    gecmis_basligi->setText(gecmis.isEmpty() ? QStringLiteral("GEÇMİŞ BOŞ")
                                             : QStringLiteral("GEÇMİŞTEKİLER (%1)").arg(gecmis.size()));
    // 5.-6.
    calisma_tumu->setEnabled(!calisma.isEmpty());
    gecmis_tumu->setEnabled(!gecmis.isEmpty());
    // Needed explicitly, because _doldur fills the tables with their signals blocked and the
    // handler that normally refreshes the buttons has not run.
    _dugmeleri_tazele();
}

// Replaces all rows of one table. gecmis_mi picks which outputs of each account are listed and
// counted (archived or active), which empty note applies and whether the sixth column is filled,
// so it must match the flag the table was built with.
void BankaGecmisDiyalogu::_doldur(QTableWidget* tablo, const QList<std::pair<QString, fm::HesapIsi>>& satirlar,
                                  bool gecmis_mi) {
    // Each setItem would otherwise emit itemChanged and recount the ticks of both tables for every
    // cell. The blocker lasts until the method returns.
    const QSignalBlocker kilit(tablo);
    tablo->setRowCount(0);
    bicim::bos_tablo_notu(tablo, !satirlar.isEmpty() ? QString() : gecmis_mi ? GECMIS_BOS : CALISMA_BOS);
    for (const auto& [kod, is] : satirlar) {
        const QList<fm::Cikti>& ciktilar = gecmis_mi ? is.arsivli : is.aktif;
        const int r = tablo->rowCount();
        tablo->insertRow(r);
        auto* tik = new QTableWidgetItem;
        // Without ItemIsUserCheckable the box could not be ticked. The table's edit triggers do
        // not matter for it.
        tik->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tik->setCheckState(Qt::Unchecked);
        // isaretliler reads the account code from here, not from the visible KOD column, so the
        // tick cell alone identifies its row.
        tik->setData(Qt::UserRole, kod);
        tablo->setItem(r, TIK, tik);
        const QString ad = adlar.value(kod);
        auto* banka = new QTableWidgetItem(ad.isEmpty() ? kod : ad);
        banka->setFont(bicim::kalin(10));
        tablo->setItem(r, BANKA, banka);
        auto* kod_ = new QTableWidgetItem(kod);
        kod_->setFont(bicim::kod_yazitipi());
        tablo->setItem(r, KOD, kod_);
        QStringList donemler;
        QStringList etiketler;
        // Periods are collected once each and outputs without one are skipped, while every output
        // keeps its label for the tooltip. Outputs with the periods P1, P2, P1 and none show "P1 ·
        // P2" but "4 şablon".
        for (const fm::Cikti& c : ciktilar) {
            if (!c.donem.isEmpty() && !donemler.contains(c.donem)) donemler << c.donem;
            etiketler << c.etiket;
        }
        std::sort(donemler.begin(), donemler.end());
        tablo->setItem(r, DONEM,
                       new QTableWidgetItem(donemler.isEmpty() ? QStringLiteral("—") : donemler.join(QStringLiteral(" · "))));
        auto* sablon = new QTableWidgetItem(QStringLiteral("%1 şablon").arg(ciktilar.size()));
        sablon->setToolTip(etiketler.join(u'\n'));
        tablo->setItem(r, SABLON, sablon);
        if (gecmis_mi) {
            // The account shows the greatest zaman among its archived outputs. The comparison is
            // by text, so it finds the newest one only as long as that text sorts in time order.
            QString en_son;
            for (const fm::Cikti& c : ciktilar) {
                // The try stands inside the loop so that a failing lookup costs only that output;
                // the others still count. If no lookup gives a time, the cell shows a dash.
                try {
                    if (const auto k = gd::anahtarla_bul(firma_adi, c.grup, gd::cikti_anahtari(c.sozluk())))
                        en_son = std::max(en_son, k->zaman);
                } catch (...) {
                }
            }
            tablo->setItem(r, GECMISE_ALINDI, new QTableWidgetItem(en_son.isEmpty() ? QStringLiteral("—") : en_son));
        }
    }
    tablo->resizeColumnsToContents();
    // The fixed tick width has to come after resizeColumnsToContents, which would overwrite it.
    tablo->setColumnWidth(TIK, 30);
    bicim::esnek_sutun(tablo, BANKA, 170);
}

QStringList BankaGecmisDiyalogu::isaretliler(QTableWidget* tablo) const {
    QStringList kodlar;
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (const QTableWidgetItem* t = tablo->item(r, TIK); t && t->checkState() == Qt::Checked)
            kodlar << t->data(Qt::UserRole).toString();
    return kodlar;
}

// Counts the ticks of both tables afresh instead of keeping counters, so it can be called after
// any change. Three ticks give a button ending in "(3)"; with none the button has its plain text
// and is disabled.
void BankaGecmisDiyalogu::_dugmeleri_tazele() {
    const int n = int(isaretliler(calisma_tablosu).size());
    dugme_arsivle->setText(n > 0 ? QStringLiteral("%1 (%2)").arg(ARSIVLE, QString::number(n)) : ARSIVLE);
    dugme_arsivle->setEnabled(n > 0);
    const int m = int(isaretliler(gecmis_tablosu).size());
    dugme_geri_al->setText(m > 0 ? QStringLiteral("%1 (%2)").arg(GERI_AL, QString::number(m)) : GERI_AL);
    dugme_geri_al->setEnabled(m > 0);
}

// Works as a toggle. With 2 of 3 rows ticked all 3 become ticked; with 3 of 3 all are cleared. An
// empty table is left early, since 0 ticks of 0 rows would count as all.
void BankaGecmisDiyalogu::tumunu_sec(QTableWidget* tablo) {
    const int satir = tablo->rowCount();
    if (satir == 0) return;
    const bool hepsi = int(isaretliler(tablo).size()) == satir;
    {
        // Blocks one button refresh per row; the single call after this scope replaces them.
        const QSignalBlocker kilit(tablo);
        for (int r = 0; r < satir; ++r)
            if (QTableWidgetItem* t = tablo->item(r, TIK)) t->setCheckState(hepsi ? Qt::Unchecked : Qt::Checked);
    }
    _dugmeleri_tazele();
}

void BankaGecmisDiyalogu::arsivle() {
    // The codes are copied out before the store call, because yenile below deletes the cells that
    // hold the ticks.
    const QStringList kodlar = isaretliler(calisma_tablosu);
    if (kodlar.isEmpty()) return;
    fm::HesapArsivSonucu S;
    try {
        S = fm::hesaplari_gecmise_al(firma_adi, kodlar);
    } catch (...) {
        S.hata = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    yenile();
    // The text depends on what the store reports in S, not on how many rows were ticked.
    QString metin = S.hesap > 0 ? QStringLiteral("✔ %1 hesabın işi geçmişe alındı (%2 şablon) — dosyalar silinmedi, "
                                                 "aşağıdan geri alabilirsiniz.")
                                      .arg(QString::number(S.hesap), QString::number(S.sablon))
                                : QStringLiteral("Geçmişe alınacak şablon bulunamadı.");
    // Appended rather than substituted, so a result that carries both a count and an error shows
    // both.
    if (!S.hata.isEmpty()) metin += QStringLiteral(" ⚠ ") + S.hata;
    sonuc_notu->setText(metin);
    // Sent last, when the tables and the note already show the new state, and not at all when no
    // account changed.
    if (S.hesap > 0) Q_EMIT degisti();
}

// The mirror of arsivle: it takes the ticks of the history table and calls the restoring store
// function, with the same order of refresh, note and signal.
void BankaGecmisDiyalogu::geri_al() {
    const QStringList kodlar = isaretliler(gecmis_tablosu);
    if (kodlar.isEmpty()) return;
    fm::HesapArsivSonucu S;
    try {
        S = fm::hesaplari_geri_al(firma_adi, kodlar);
    } catch (...) {
        S.hata = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    yenile();
    QString metin = S.hesap > 0 ? QStringLiteral("✔ %1 hesabın işi çalışma alanına geri alındı (%2 şablon).")
                                      .arg(QString::number(S.hesap), QString::number(S.sablon))
                                : QStringLiteral("Geri alınacak kayıt bulunamadı.");
    if (!S.hata.isEmpty()) metin += QStringLiteral(" ⚠ ") + S.hata;
    sonuc_notu->setText(metin);
    if (S.hesap > 0) Q_EMIT degisti();
}

} // namespace arayuz
