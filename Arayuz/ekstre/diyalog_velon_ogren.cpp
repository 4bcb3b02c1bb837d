/*
 * Lets the user pick months of one year and, if wanted, one bank account, keeping a summary line
 * and the accept button in step with the choice. The widgets themselves hold the choice: aylar()
 * and hesap() read it back from them when called. A changed tick or year ends in _ozet_tazele,
 * which takes aylar(), passes it to ozet_metni and switches the accept button. Bulk changes
 * silence the signals of the widgets they set and refresh once at the end.
 */
#include "Arayuz/ekstre/diyalog_velon_ogren.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/yevmiye.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace arayuz::diyalog_velon_ogren {

namespace b = arayuz::bicim;

const QStringList AY_ADLARI{QStringLiteral("Ocak"),    QStringLiteral("Şubat"),  QStringLiteral("Mart"),
                            QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),  QStringLiteral("Haziran"),
                            QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                            QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık")};

namespace {

const QString ACIKLAMA = QStringLiteral(
    "Velon'daki YEVMİYE DEFTERİNDEN, seçtiğiniz ayların banka fişlerine bakılır: banka masrafı, faiz, kredi, cari "
    "ödemeleri hangi hesaba yazılmış. Yalnız KESİN eşleşmeler (her seferinde aynı hesaba gitmiş, en az iki kez "
    "görülmüş) hazır işaretli gelir; gerisini onay penceresinde siz seçersiniz. Velon'da hiçbir şey değişmez.");

// The month number of a "YYYY-MM" text; 0 when it has none.
int ay_no(const QString& ay) {
    // Reads the two characters after "YYYY-": "2025-03" gives "03" and so 3. "2025-13" or a text
    // too short to hold a month gives 0, which callers treat as "skip".
    bool tamam = false;
    const int n = ay.mid(5, 2).toInt(&tamam);
    return tamam && n >= 1 && n <= 12 ? n : 0;
}

} // namespace

QString ozet_metni(const QStringList& aylar) {
    if (aylar.isEmpty()) return {};
    const auto [bas, bit] = cekirdek::yevmiye::ay_araligi(aylar);
    // Start values outside 1–12, so the first readable month replaces both. If no month can be
    // read, son stays below ilk and the gap below becomes 0.
    int ilk = 13, son = 0;
    for (const QString& a : aylar) {
        const int n = ay_no(a);
        if (!n) continue;
        ilk = std::min(ilk, n);
        son = std::max(son, n);
    }
    // Months inside the span that were not chosen: January, February and May span 5 months, 3 are
    // chosen, so 2 are downloaded but not examined. The sum relies on distinct months of a single
    // year, which is what aylar() delivers.
    const int bosluk = son >= ilk ? (son - ilk + 1) - int(aylar.size()) : 0;
    return QStringLiteral("Velon'dan %1 – %2 yevmiyesi indirilecek · %3 ay incelenecek%4.")
        .arg(QString(bas).replace(u'/', u'.'), QString(bit).replace(u'/', u'.'), QString::number(aylar.size()),
             bosluk > 0 ? QStringLiteral(" (aradaki %1 ay indirilir ama incelenmez)").arg(bosluk) : QString());
}

VelonOgrenDiyalogu::VelonOgrenDiyalogu(const cekirdek::firma::Firma& firma, QWidget* parent, std::optional<QDate> bugun)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Velon'dan Öğren — %1").arg(firma.ad));
    setMinimumWidth(560);
    // The default year and its months come as a pair and are kept, because the first quick button
    // returns to them later.
    std::tie(varsayilan_yil, varsayilan) = cekirdek::yevmiye::varsayilan_aylar(firma.dizin, bugun);

    auto* duzen = new QVBoxLayout(this);
    aciklama = new QLabel(ACIKLAMA, this);
    aciklama->setObjectName(QStringLiteral("altbaslik"));
    aciklama->setWordWrap(true);
    duzen->addWidget(aciklama);

    auto* yil_satiri = new QHBoxLayout;
    yil_satiri->addWidget(new QLabel(QStringLiteral("Yıl:"), this));
    yil = new QComboBox(this);
    // Five years, newest first: a default of 2025 offers 2026 down to 2022. The default must stay
    // inside this range, or findData below would not find it.
    for (int y = varsayilan_yil + 1; y >= varsayilan_yil - 3; --y) yil->addItem(QString::number(y), y);
    yil->setCurrentIndex(yil->findData(varsayilan_yil));
    yil_satiri->addWidget(yil);
    yil_satiri->addStretch(1);
    duzen->addLayout(yil_satiri);

    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(14);
    for (int i = 0; i < 12; ++i) {
        auto* k = new QCheckBox(AY_ADLARI[i], this);
        ay_kutulari << k;
        izgara->addWidget(k, i / 6, i % 6);
        // _ozet_tazele writes to ozet and dugme_al, which are created further down, so no box may
        // be ticked before the layout is complete.
        connect(k, &QCheckBox::toggled, this, &VelonOgrenDiyalogu::_ozet_tazele);
    }
    duzen->addLayout(izgara);

    auto* hazir = new QHBoxLayout;
    dugme_onceki = b::kucuk_dugme(QStringLiteral("Ekstreden Önceki Aylar"),
                                  QStringLiteral("Ekstresi yüklü ilk aydan ÖNCEKİ aylar — işleyeceğiniz dönem "
                                                 "öğrenmeye karışmaz."),
                                  this);
    dugme_tumu = b::kucuk_dugme(QStringLiteral("Tümü"), {}, this);
    dugme_hicbiri = b::kucuk_dugme(QStringLiteral("Hiçbiri"), {}, this);
    for (QPushButton* d : {dugme_onceki, dugme_tumu, dugme_hicbiri}) {
        // Without this a focused small button would take the Enter key from the default button of
        // the dialog.
        d->setAutoDefault(false);
        hazir->addWidget(d);
    }
    hazir->addStretch(1);
    duzen->addLayout(hazir);

    auto* banka_satiri = new QHBoxLayout;
    banka_satiri->addWidget(new QLabel(QStringLiteral("Banka:"), this));
    banka = new QComboBox(this);
    banka->addItem(QStringLiteral("Tüm bankalar"), QString());
    // The visible text falls back to the bank's name when the account has no name of its own. The
    // code goes in as item data, and that is what hesap() returns.
    for (const auto& h : firma.banka_hesaplari)
        banka->addItem(QStringLiteral("%1 · %2").arg(h.kod, h.ad.isEmpty() ? h.banka : h.ad), h.kod);
    banka->setToolTip(QStringLiteral("Tek banka seçilirse yalnız o banka hesabının fişlerinden öğrenilir."));
    banka_satiri->addWidget(banka, 1);
    duzen->addLayout(banka_satiri);

    ozet = new QLabel(this);
    ozet->setWordWrap(true);
    duzen->addWidget(ozet);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_vazgec->setAutoDefault(false);
    dugme_al = new QPushButton(QStringLiteral("Velon'dan Al ve Öğren"), this);
    dugme_al->setObjectName(QStringLiteral("birincil"));
    dugme_al->setDefault(true);
    dugmeler->addWidget(dugme_vazgec);
    dugmeler->addWidget(dugme_al);
    duzen->addLayout(dugmeler);

    // Connected only now, after the first setCurrentIndex, so choosing the default year does not
    // call _ozet_tazele before its label exists.
    connect(yil, &QComboBox::currentIndexChanged, this, &VelonOgrenDiyalogu::_ozet_tazele);
    connect(dugme_onceki, &QPushButton::clicked, this, [this] {
        {
            // The year goes back first, since the default months belong to it. Its signal is held
            // so that the summary is not computed for the new year with the old ticks; aylari_koy
            // refreshes once both are set.
            const QSignalBlocker engel(yil);
            yil->setCurrentIndex(yil->findData(varsayilan_yil));
        }
        aylari_koy(varsayilan);
    });
    connect(dugme_tumu, &QPushButton::clicked, this, [this] {
        for (QCheckBox* k : ay_kutulari) {
            // Held per box, otherwise twelve ticks would bring up to twelve refreshes; the single
            // call after the loop replaces them.
            const QSignalBlocker engel(k);
            k->setChecked(true);
        }
        _ozet_tazele();
    });
    connect(dugme_hicbiri, &QPushButton::clicked, this, [this] { aylari_koy({}); });
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_al, &QPushButton::clicked, this, &QDialog::accept);

    aylari_koy(varsayilan);
}

void VelonOgrenDiyalogu::aylari_koy(const QStringList& liste) {
    QSet<int> n;
    for (const QString& a : liste)
        if (const int m = ay_no(a)) n.insert(m);
    // Box i stands for month i + 1. Boxes not in the set are cleared as well, so an empty list
    // unticks the whole year.
    for (int i = 0; i < ay_kutulari.size(); ++i) {
        const QSignalBlocker engel(ay_kutulari[i]);
        ay_kutulari[i]->setChecked(n.contains(i + 1));
    }
    _ozet_tazele();
}

QStringList VelonOgrenDiyalogu::aylar() const {
    QStringList l;
    const int y = yil->currentData().toInt();
    // Year and month are zero-padded, so 2025 with box 2 gives "2025-03". ay_no depends on this
    // fixed width, as it reads the month from position 5.
    for (int i = 0; i < ay_kutulari.size(); ++i)
        if (ay_kutulari[i]->isChecked())
            l << QStringLiteral("%1-%2").arg(y, 4, 10, QLatin1Char('0')).arg(i + 1, 2, 10, QLatin1Char('0'));
    return l;
}

QString VelonOgrenDiyalogu::hesap() const { return banka->currentData().toString(); }

void VelonOgrenDiyalogu::_ozet_tazele() {
    const QStringList l = aylar();
    // With no month ticked the dialog cannot be accepted, so a caller that goes on after
    // acceptance gets at least one month.
    if (l.isEmpty()) {
        ozet->setText(QStringLiteral("En az bir ay seçin."));
        dugme_al->setEnabled(false);
        return;
    }
    dugme_al->setEnabled(true);
    ozet->setText(ozet_metni(l));
}

} // namespace arayuz::diyalog_velon_ogren
