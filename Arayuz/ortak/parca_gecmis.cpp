// The shared history list, its window and the detail card of one record.
#include "Arayuz/ortak/parca_gecmis.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz::parca_gecmis {

namespace gd = cekirdek::gecmis_deposu;

namespace {

const QString IPUCU = QStringLiteral("Geçmişe alınan işler burada durur — satıra çift tıklayın. 'Çalışma Alanına Geri "
                                     "Al' kaydı listeye geri getirir; hiçbir dosya silinmez.");
const QString GERI_AL = QStringLiteral("↶ Çalışma Alanına Geri Al");
// Fixed columns only. The measure columns start at `DONEM + 1` and the summary comes after the
// last of them, so its index depends on the records.
enum { ARSIVLENDI = 0, BASLIK = 1, DONEM = 2 };

// Text is taken without JSON quotes and null becomes an empty string. Anything else shows as its
// JSON text, so a truth value reads `true` and a list keeps its brackets.
QString metin(const Json& j) {
    if (j.is_string()) return QString::fromStdString(j.get<std::string>());
    if (j.is_null()) return {};
    return QString::fromStdString(j.dump());
}

QTableWidgetItem* oge(const QString& metin_, bool ipucu = false) {
    auto* o = new QTableWidgetItem(metin_);
    if (ipucu) o->setToolTip(metin_);
    return o;
}

} // namespace

// Goes by value, not by JSON type: 12 and 12.0 both give "12", while 12.5 and 1000000 go through
// `bicim::para`.
OlcuHucresi olcu_hucresi(const Json& deger) {
    if (deger.is_number()) {
        const double v = deger.get<double>();
        // Infinity and NaN leave here as text without a value; otherwise both would fall through
        // to the money format.
        if (!std::isfinite(v)) return {metin(deger), std::nullopt};
        // The size limit also keeps the cast to `qint64` within range.
        if (v == std::floor(v) && std::fabs(v) < 1000000.0) return {QString::number(qint64(v)), v};
        return {bicim::para(v), v};
    }
    return {metin(deger), std::nullopt};
}

// Two records with measures a, b and b, c give a, b, c. A record whose measures are no JSON object
// adds no column, and `yenile` leaves its measure cells empty.
QStringList olcu_adlari(const QList<GecmisKaydi>& kayitlar) {
    QStringList adlar;
    for (const GecmisKaydi& k : kayitlar) {
        if (!k.olculer.is_object()) continue;
        for (auto i = k.olculer.begin(); i != k.olculer.end(); ++i) {
            const QString ad = QString::fromStdString(i.key());
            if (!adlar.contains(ad)) adlar << ad;
        }
    }
    return adlar;
}

// ---- The tab ----------------------------------------------------------------------------------

GecmisSekmesi::GecmisSekmesi(const QStringList& modul_, const QString& ipucu, EkBilgi ek_bilgi_, QWidget* ust)
    : QWidget(ust), modul(modul_), ek_bilgi(std::move(ek_bilgi_)) {
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 6, 0, 0);
    d->setSpacing(6);
    ipucu_etiketi = new bicim::EtiketDar(ipucu.isEmpty() ? IPUCU : ipucu, this);
    ipucu_etiketi->setObjectName(QStringLiteral("altbaslik"));
    ipucu_etiketi->setToolTip(ipucu_etiketi->tamMetin());
    d->addWidget(ipucu_etiketi);

    tablo = new QTableWidget(0, 4, this);
    tablo->setObjectName(QStringLiteral("gecmis_tablosu"));
    tablo->verticalHeader()->hide();
    // A table row number is used directly as an index into `kayitlar` by `geri_al` and `kunye_ac`.
    // Sorting in the view would break that match and make them act on other records.
    tablo->setSortingEnabled(false);
    tablo->setAlternatingRowColors(true);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->addWidget(tablo, 1);

    auto* serit = new QWidget(this);
    auto* sd = new QHBoxLayout(serit);
    sd->setContentsMargins(0, 0, 0, 0);
    dugme_geri_al = new QPushButton(GERI_AL, serit);
    dugme_geri_al->setToolTip(QStringLiteral(
        "Seçili kayıtları geçmişten çıkarır — satırlar çalışma listesinde yeniden görünür. Veri silinmez, yalnız arşiv "
        "işareti düşer. Birden çok satır seçebilirsiniz (Ctrl / Shift)."));
    dugme_kunye = new QPushButton(QStringLiteral("Künyeyi Aç…"), serit);
    sayac = new QLabel(serit);
    sayac->setObjectName(QStringLiteral("altbaslik"));
    sd->addWidget(dugme_geri_al);
    sd->addWidget(dugme_kunye);
    sd->addStretch(1);
    sd->addWidget(sayac);
    d->addWidget(serit);
    bicim::daraltilabilir({serit, ipucu_etiketi});
    bicim::kaydirmali_daralt({tablo});

    // Two signals, because the two buttons follow different things: restoring needs selected rows,
    // the card needs a current row. A Ctrl-click can deselect a row and still leave it current.
    connect(tablo, &QTableWidget::itemSelectionChanged, this, [this] { _dugmeleri_tazele(); });
    connect(tablo, &QTableWidget::currentCellChanged, this, [this] { _dugmeleri_tazele(); });
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int satir, int) { kunye_ac(satir); });
    connect(dugme_geri_al, &QPushButton::clicked, this, [this] { geri_al_secili(); });
    connect(dugme_kunye, &QPushButton::clicked, this, [this] { kunye_ac(tablo->currentRow()); });
    // Stays last, since it writes to the table, the counter and both buttons. With no company set
    // yet it reads nothing from the store and leaves the headings, "Geçmiş boş" and disabled
    // buttons.
    yenile();
}

void GecmisSekmesi::yenile(const QString& firma_) {
    // 1.-2.
    if (!firma_.isEmpty()) firma = firma_;
    // Emptied before the read, so that neither an empty company nor a store that throws leaves the
    // previous rows standing.
    kayitlar.clear();
    if (!firma.isEmpty()) {
        try {
            kayitlar = gd::listele(firma, modul);
        } catch (...) {
            kayitlar.clear();
        }
    }
    // 3.
    olculer = olcu_adlari(kayitlar);
    // 4.
    const QSignalBlocker kilit(tablo);
    // `clear` drops cells and headings but keeps the row count, hence the separate reset to 0. The
    // table's signals are blocked while it is rebuilt, so the button handlers don't run on a
    // half-filled table; the call at the end of the method makes up for them.
    tablo->clear();
    tablo->setRowCount(0);
    QStringList basliklar{QStringLiteral("Arşivlendi"), QStringLiteral("Başlık"), QStringLiteral("Dönem")};
    basliklar << olculer << QStringLiteral("Özet");
    // The count is set before the labels, which reach only existing columns. With two measures
    // there are 3 + 2 + 1 = 6 columns and the summary has index 5.
    tablo->setColumnCount(int(basliklar.size()));
    tablo->setHorizontalHeaderLabels(basliklar);
    const int ozet = int(basliklar.size()) - 1;
    for (const GecmisKaydi& k : kayitlar) {
        const int r = tablo->rowCount();
        tablo->insertRow(r);
        tablo->setItem(r, ARSIVLENDI, oge(k.zaman));
        tablo->setItem(r, BASLIK, oge(k.baslik, true));
        tablo->setItem(r, DONEM, oge(k.donem));
        for (int i = 0; i < olculer.size(); ++i) {
            const std::string ad = olculer[i].toStdString();
            // The lookup further down needs this check: indexing a const JSON object requires that
            // the key exists.
            if (!k.olculer.is_object() || !k.olculer.contains(ad)) {
                tablo->setItem(r, DONEM + 1 + i, oge(QString()));
                continue;
            }
            const OlcuHucresi h = olcu_hucresi(k.olculer[ad]);
            // Tests whether a value is present, not whether it is nonzero: a measure of 0 is still
            // a numeric cell.
            if (h.deger)
                tablo->setItem(r, DONEM + 1 + i, new bicim::SayisalOge(h.deger, h.metin));
            else
                tablo->setItem(r, DONEM + 1 + i, oge(h.metin));
        }
        tablo->setItem(r, ozet, oge(k.ozet, true));
    }
    // 5.
    tablo->resizeColumnsToContents();
    // Set after the fit to contents, which would otherwise overwrite these widths.
    tablo->setColumnWidth(ARSIVLENDI, 130);
    tablo->setColumnWidth(DONEM, 140);
    bicim::esnek_sutun(tablo, BASLIK, 220);
    sayac->setText(kayitlar.isEmpty() ? QStringLiteral("Geçmiş boş") : QStringLiteral("%1 kayıt").arg(kayitlar.size()));
    _dugmeleri_tazele();
}

QList<int> GecmisSekmesi::_secili_satirlar() const {
    QList<int> satirlar;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) satirlar << i.row();
    // The selection model promises no row order, so the rows are sorted into table order here.
    std::sort(satirlar.begin(), satirlar.end());
    return satirlar;
}

void GecmisSekmesi::_dugmeleri_tazele() {
    const int n = int(_secili_satirlar().size());
    dugme_geri_al->setEnabled(n > 0);
    // Rebuilt from the bare label each time, so counts don't pile up: three rows give "(3)" after
    // the label, one row or none gives the label alone.
    dugme_geri_al->setText(n > 1 ? QStringLiteral("%1 (%2)").arg(GERI_AL, QString::number(n)) : GERI_AL);
    const int c = tablo->currentRow();
    dugme_kunye->setEnabled(c >= 0 && c < tablo->rowCount());
}

void GecmisSekmesi::geri_al_secili() { geri_al(_secili_satirlar()); }

// Row numbers hold only until `yenile` refills the list, so the records are copied out first and
// everything after works on the copies. Rows outside the list are skipped; repeated rows are not
// merged, so callers pass each row once.
void GecmisSekmesi::geri_al(const QList<int>& satirlar_) {
    // 1.
    QList<int> satirlar = satirlar_;
    std::sort(satirlar.begin(), satirlar.end());
    QList<GecmisKaydi> secilen;
    for (int s : satirlar)
        if (s >= 0 && s < kayitlar.size()) secilen << kayitlar[s];
    // With no valid row, nothing is refreshed and no signal goes out.
    if (secilen.isEmpty()) return;
    // 2.
    QList<GecmisKaydi> alinan;
    int basarisiz = 0;
    // Records are restored one by one, and a failure doesn't stop the rest. A false result and an
    // exception count alike: if one of three fails, `alinan` holds 2 and `basarisiz` is 1.
    for (const GecmisKaydi& k : secilen) {
        bool tamam = false;
        try {
            tamam = gd::geri_al(firma, k.id);
        } catch (...) {
            tamam = false;
        }
        if (tamam)
            alinan << k;
        else
            ++basarisiz;
    }
    // 3.
    yenile();
    // 4.-5.
    if (alinan.size() == 1)
        Q_EMIT bilgi(QStringLiteral("'%1' çalışma alanına geri alındı.")
                         .arg(alinan.first().baslik.isEmpty() ? alinan.first().anahtar : alinan.first().baslik));
    else if (alinan.size() > 1)
        Q_EMIT bilgi(QStringLiteral("%1 kayıt çalışma alanına geri alındı.").arg(alinan.size()));
    // Sent after any success message, so a partly failed run gives two messages: first the
    // restored, then the failed. Receivers of these signals find the table already refreshed.
    if (basarisiz > 0) Q_EMIT bilgi(QStringLiteral("%1 geçmiş kaydı düşürülemedi — dosya yazılamadı.").arg(basarisiz));
    // 6.
    for (const GecmisKaydi& k : alinan) Q_EMIT geri_alindi(k.id);
}

void GecmisSekmesi::kunye_ac(int satir) {
    // Also catches the -1 that `currentRow` gives when the table has no current cell.
    if (satir < 0 || satir >= kayitlar.size()) return;
    // A copy, because a reference into `kayitlar` would not survive a refill of the list.
    const GecmisKaydi k = kayitlar[satir];
    QList<QPair<QString, QString>> ek;
    // An empty function would throw when called. If a provider that is set throws, the card still
    // opens, just without extra rows.
    if (ek_bilgi) {
        try {
            ek = ek_bilgi(firma, k);
        } catch (...) {
            ek.clear();
        }
    }
    GecmisDetayDiyalogu d(k, ek, this);
    modal::ac(d);
    // The card only records the wish; the restore runs here, once its modal loop has ended.
    if (d.geri_al_istendi) geri_al({satir});
}

// ---- The detail card ------------------------------------------------------------------------------

GecmisDetayDiyalogu::GecmisDetayDiyalogu(const GecmisKaydi& k, const QList<QPair<QString, QString>>& ek, QWidget* ust)
    : QDialog(ust) {
    const QString baslik = k.baslik.isEmpty() ? k.anahtar : k.baslik;
    setWindowTitle(QStringLiteral("Geçmiş — ") + baslik);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);
    auto* bas = new QLabel(baslik, this);
    bas->setFont(bicim::kalin(12));
    bas->setWordWrap(true);
    // Keeps a title that contains markup characters from being rendered as rich text.
    bas->setTextFormat(Qt::PlainText);
    d->addWidget(bas);

    QList<QPair<QString, QString>> satirlar{{QStringLiteral("Modül"), k.modul_adi()}, {QStringLiteral("Arşivlendi"), k.zaman}};
    if (!k.donem.isEmpty()) satirlar.append({QStringLiteral("Dönem"), k.donem});
    // Unlike the table, the card formats by JSON type: 12.0 is a float and takes the money format,
    // though its table cell reads "12". Integers show as bare digits at any size.
    if (k.olculer.is_object())
        for (auto i = k.olculer.begin(); i != k.olculer.end(); ++i)
            satirlar.append({QString::fromStdString(i.key()), i->is_number_float() ? bicim::para(i->get<double>()) : metin(*i)});
    if (!k.ozet.isEmpty()) satirlar.append({QStringLiteral("Özet"), k.ozet});
    satirlar << ek;

    tablo = new QTableWidget(int(satirlar.size()), 2, this);
    tablo->horizontalHeader()->hide();
    tablo->verticalHeader()->hide();
    tablo->setShowGrid(false);
    tablo->setSelectionMode(QAbstractItemView::NoSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < satirlar.size(); ++r) {
        auto* e = oge(satirlar[r].first);
        e->setForeground(QColor(bicim::RENK_SOLUK));
        tablo->setItem(r, 0, e);
        tablo->setItem(r, 1, oge(satirlar[r].second, true));
    }
    tablo->setColumnWidth(0, 150);
    tablo->horizontalHeader()->setStretchLastSection(true);
    tablo->setWordWrap(true);
    tablo->resizeRowsToContents();
    d->addWidget(tablo, 1);

    auto* alt = new QHBoxLayout;
    dugme_geri_al = new QPushButton(GERI_AL, this);
    dugme_geri_al->setToolTip(
        QStringLiteral("Arşiv kaydı düşer, satırlar çalışma listesinde yeniden görünür. Hiçbir dosya silinmez."));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugme_kapat->setObjectName(QStringLiteral("birincil"));
    alt->addWidget(dugme_geri_al);
    alt->addStretch(1);
    alt->addWidget(dugme_kapat);
    d->addLayout(alt);
    bicim::ekrana_yerlestir(this, QSize(620, 460), 0.9, 0.85);
    connect(dugme_geri_al, &QPushButton::clicked, this, [this] {
        // Set before `accept`, so the flag is in place for whatever runs as the card closes.
        // "Kapat" and Escape reject the card and leave it false.
        geri_al_istendi = true;
        accept();
    });
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- The window ----------------------------------------------------------------------------------

GecmisPenceresi::GecmisPenceresi(QWidget* ust, const QString& baslik, GecmisSekmesi* sekme) : QDialog(ust), gecmis(sekme) {
    setWindowTitle(baslik);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(12, 10, 12, 10);
    // The tab arrives without a parent; from here on the window owns it and deletes it with
    // itself.
    sekme->setParent(this);
    d->addWidget(sekme, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugme_kapat->setObjectName(QStringLiteral("birincil"));
    alt->addWidget(dugme_kapat);
    d->addLayout(alt);
    bicim::ekrana_yerlestir(this, QSize(900, 520), 0.9, 0.85);
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::accept);
}

// The window belongs to `ust` and isn't deleted on closing; with a null `ust` the caller must
// delete it.
GecmisPenceresi* gecmis_penceresi(QWidget* ust, const QString& firma, const QStringList& modul, const QString& ipucu,
                                  const QString& baslik, std::function<void(const QString&)> bilgi,
                                  std::function<void(const QString&)> geri_alindi) {
    auto* sekme = new GecmisSekmesi(modul, ipucu);
    auto* p = new GecmisPenceresi(ust, baslik.isEmpty() ? QStringLiteral("Geçmiş — ") + firma : baslik, sekme);
    // Empty callbacks are not connected, since calling one would throw. The window is the context
    // object, so the connections end with it.
    if (bilgi) QObject::connect(sekme, &GecmisSekmesi::bilgi, p, std::move(bilgi));
    if (geri_alindi) QObject::connect(sekme, &GecmisSekmesi::geri_alindi, p, std::move(geri_alindi));
    sekme->yenile(firma);
    return p;
}

} // namespace arayuz::parca_gecmis
