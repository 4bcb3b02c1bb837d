/*
 * Turns the candidate accounts into a table the user ticks and corrects, and derives from it
 * whether the cards can be opened. Row r of the table, entry r of `adaylar` and entry r of
 * `turler` describe the same account, so the rows must keep their order. Edits in the table, the
 * kind boxes and the choice of temporary account lead to `_durum`, which collects the ticked rows
 * through `secilenler` and passes them to `durum`, a function that touches no widget. Its answer
 * sets the OK button's text and enabled state and the line of text above it.
 */
#include "Arayuz/firma/diyalog_plan_bankalari.h"

#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/kural_duzen.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz {

namespace b = bicim;
namespace bk = cekirdek::banka_karti;

namespace diyalog_plan_bankalari {

// Collects the reasons against opening the cards; OK is enabled only when there are none. The
// first three cases exclude each other and go from the widest cause to the narrowest: with 5
// candidates that all have cards, the user reads that nothing is left to add, not that a row must
// be ticked.
Sonuc durum(const Durum& d) {
    Sonuc s;
    if (d.aday == 0)
        s.sorunlar << QStringLiteral("Hesap planında 102 altında alt hesap bulunamadı.");
    else if (d.kartsiz == 0)
        s.sorunlar << QStringLiteral("Plandaki bütün 102 hesaplarının kartı zaten var.");
    else if (d.secilen.isEmpty())
        s.sorunlar << QStringLiteral("Eklenecek hesabı işaretleyin.");
    // One pass gathers what the messages need: the rows still without a currency, whether the
    // temporary account is itself ticked, and the number of TL accounts.
    QStringList birimsiz;
    bool gecici_secili = false;
    int tl = 0;
    for (const bk::PlanBankasi& a : d.secilen) {
        if (a.kod == d.gecici_kod) gecici_secili = true;
        if (a.para_birimi.isEmpty()) birimsiz << a.kod;
        if (a.para_birimi == QStringLiteral("TRY")) ++tl;
    }
    // A missing account also gets its own flag, because the dialog marks the account button by it.
    // The clash with a ticked account is reported only once a code is chosen.
    s.gecici_eksik = d.gecici_kod.isEmpty();
    if (s.gecici_eksik)
        s.sorunlar << QStringLiteral("Geçici hesabı seçin.");
    else if (gecici_secili)
        s.sorunlar << QStringLiteral("Geçici hesap eklenen banka hesaplarından biri olamaz.");
    if (!birimsiz.isEmpty()) s.sorunlar << QStringLiteral("Para birimi seçilmeli: %1").arg(birimsiz.join(QStringLiteral(", ")));
    const int n = int(d.secilen.size());
    s.tamam_metni = n ? QStringLiteral("%1 Hesabı Ekle").arg(n) : QStringLiteral("Ekle");
    s.tamam = s.sorunlar.isEmpty();
    // The counts appear only when no problem is left, so each ticked row has a currency by then
    // and n - tl is the number of foreign accounts: TRY, TRY and USD give 3 cards, 2 TL and 1
    // foreign.
    s.bilgi = s.tamam ? QStringLiteral("%1 kart açılacak (%2 TL · %3 döviz). Fiş no ekleri banka sırasından kendiliğinden "
                                       "verilir%4. Döviz hesaplarda şimdilik yalnız ayrım tutulur; tutarlar TL fiş olarak "
                                       "işlenir.")
                            .arg(QString::number(n), QString::number(tl), QString::number(n - tl),
                                 d.hesapsiz_firma ? QStringLiteral(" — ilk kart ANA hesap olur ve eksiz kalır") : QString())
                      : QStringLiteral("⚠ ") + s.sorunlar.join(QStringLiteral("  ·  "));
    return s;
}

} // namespace diyalog_plan_bankalari

// Builds the widgets first and reads the chart last: `_durum` writes to the account button, the OK
// button and the info line, so all three must exist before anything calls it.
PlanBankalariDiyalogu::PlanBankalariDiyalogu(const cekirdek::firma::Firma& f, const QList<bk::PlanBankasi>& a, QWidget* ust)
    : QDialog(ust), firma(f), adaylar(a) {
    setWindowTitle(QStringLiteral("%1 — Hesap Planından Banka Ekle").arg(firma.ad));
    resize(1020, 560);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);
    auto* ust_not = new QLabel(QStringLiteral(
        "Hesap planınızdaki <b>102</b> alt hesapları listelendi. İşaretli olanlara banka kartı açılır — muhasebe kodu "
        "doğrudan plandan yazılır, IBAN ve hesap türü (TL / döviz) hesap adından okunur. Ekstre yüklediğinizde eksik IBAN "
        "kendiliğinden tamamlanır."),
                               this);
    ust_not->setTextFormat(Qt::RichText);
    ust_not->setWordWrap(true);
    d->addWidget(ust_not);

    tablo = new QTableWidget(0, 6, this);
    tablo->setHorizontalHeaderLabels({QStringLiteral("EKLE"), QStringLiteral("MUHASEBE KODU"), QStringLiteral("HESAP PLANINDAKİ AD"),
                                      QStringLiteral("BANKA ADI"), QStringLiteral("TÜR"), QStringLiteral("IBAN")});
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(38);
    // The cells' vertical padding would take its height from the kind boxes.
    tablo->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 8px; }"));
    tablo->setSelectionMode(QAbstractItemView::NoSelection);
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The code column fits its bold header; the kind column its longest entry.
    const std::pair<int, int> genislik[] = {{EKLE, 54}, {KOD, 150}, {BANKA, 150}, {TUR, 206}, {IBAN, 250}};
    for (const auto& [s, g] : genislik) tablo->setColumnWidth(s, g);
    b::esnek_sutun(tablo, PLAN_ADI, 220);
    d->addWidget(tablo, 1);

    const QColor gri = palette().color(QPalette::PlaceholderText);
    tablo->setRowCount(int(adaylar.size()));
    {
        const QSignalBlocker durdur(tablo);
        for (int r = 0; r < adaylar.size(); ++r) {
            const bk::PlanBankasi& c = adaylar[r];
            const auto salt = [](QTableWidgetItem* o) {
                o->setFlags(o->flags() & ~Qt::ItemIsEditable);
                return o;
            };
            // A row with a card gets no check state and so reads as unchecked; `secilenler` skips
            // it by `kayitli` as well. The other rows start ticked.
            auto* ekle = salt(new QTableWidgetItem(c.kayitli ? QStringLiteral("kartı var") : QString()));
            if (c.kayitli) {
                ekle->setFlags(ekle->flags() & ~Qt::ItemIsUserCheckable & ~Qt::ItemIsEnabled);
                ekle->setToolTip(QStringLiteral("Bu kodla zaten bir banka kartı kayıtlı."));
            } else {
                ekle->setFlags(ekle->flags() | Qt::ItemIsUserCheckable);
                ekle->setCheckState(Qt::Checked);
            }
            auto* kod = salt(new QTableWidgetItem(c.kod));
            kod->setFont(b::kod_yazitipi());
            kod->setToolTip(c.kod);
            auto* ad = salt(new QTableWidgetItem(c.ad));
            ad->setToolTip(c.ad);
            auto* banka = new QTableWidgetItem(c.banka_adi);
            banka->setToolTip(QStringLiteral("Karta yazılacak banka adı — çift tıklayıp değiştirebilirsiniz."));
            if (c.kayitli) banka->setFlags(banka->flags() & ~Qt::ItemIsEditable);
            // Display only: `secilenler` takes the IBAN from the candidate, so the placeholder
            // text does not end up in a card.
            auto* iban = salt(new QTableWidgetItem(c.iban.isEmpty() ? QStringLiteral("— (ekstreden tamamlanır)") : bk::iban_bicimle(c.iban)));
            if (c.iban.isEmpty() || c.kayitli) iban->setForeground(gri);
            if (c.kayitli)
                for (QTableWidgetItem* o : {kod, ad, banka}) o->setForeground(gri);
            tablo->setItem(r, EKLE, ekle);
            tablo->setItem(r, KOD, kod);
            tablo->setItem(r, PLAN_ADI, ad);
            tablo->setItem(r, BANKA, banka);
            tablo->setItem(r, IBAN, iban);
            auto* tur = new QComboBox(tablo);
            tur->addItem(QStringLiteral("TL"), QStringLiteral("TRY"));
            for (const QString& k : bk::DOVIZ_SIRASI()) tur->addItem(QStringLiteral("Döviz — %1").arg(k), k);
            // A foreign account without a known currency gets an extra entry with empty data,
            // already selected. The empty code makes `durum` name the account as a problem, so OK
            // stays disabled until a currency is picked or the row is unticked.
            if (c.doviz && c.para_birimi.isEmpty()) {
                tur->insertItem(1, QStringLiteral("Döviz — birim seçin"), QString());
                tur->setCurrentIndex(1);
            } else {
                const int i = c.doviz ? tur->findData(c.para_birimi) : 0;
                tur->setCurrentIndex(i < 0 ? 0 : i);
            }
            tur->setEnabled(!c.kayitli);
            // Connected after the starting index is set, so filling the table does not run
            // `_durum`.
            connect(tur, &QComboBox::currentIndexChanged, this, [this] { _durum(); });
            tablo->setCellWidget(r, TUR, tur);
            turler << tur;
        }
    }
    connect(tablo, &QTableWidget::itemChanged, this, [this] { _durum(); });

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    satir->addWidget(new QLabel(QStringLiteral("Geçici hesap"), this));
    dugme_gecici = _hesap_dugmesi(QStringLiteral("Hiçbir kurala uymayan hareketlerin düşeceği hesap — eklenen BÜTÜN kartlara "
                                                 "yazılır (genelde 329 altında). Kart başına sonradan 'Düzenle' ile "
                                                 "değiştirilebilir."),
                                  this);
    satir->addWidget(dugme_gecici, 1);
    satir->addSpacing(12);
    satir->addWidget(new QLabel(QStringLiteral("Belge türü"), this));
    giris_belge = new QLineEdit(QStringLiteral("MF"), this);
    giris_belge->setMaxLength(4);
    giris_belge->setFixedWidth(64);
    giris_belge->setFont(b::kod_yazitipi());
    satir->addWidget(giris_belge);
    d->addLayout(satir);

    bilgi = new QLabel(this);
    bilgi->setObjectName(QStringLiteral("altbaslik"));
    bilgi->setWordWrap(true);
    bilgi->setTextFormat(Qt::PlainText);
    d->addWidget(bilgi);
    auto* kutu = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    dugme_tamam = kutu->button(QDialogButtonBox::Ok);
    dugme_tamam->setObjectName(QStringLiteral("birincil"));
    kutu->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(kutu, &QDialogButtonBox::accepted, this, [this] {
        if (dugme_tamam->isEnabled()) accept();
    });
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    d->addWidget(kutu);
    connect(giris_belge, &QLineEdit::textChanged, this, [this] { _durum(); });
    connect(dugme_gecici, &QPushButton::clicked, this, [this] { _gecici_sec(); });

    // Only leaf accounts are kept, as a list for the picker and as a map from code to name. If
    // reading fails both are emptied, so a half-read chart is not offered.
    try {
        for (const auto& s : cekirdek::kural_duzen::hesap_plani_kodlari(firma.dizin))
            if (s.yaprak) {
                yapraklar << QPair<QString, QString>{s.kod, s.ad};
                plan.insert(s.kod, s.ad);
            }
    } catch (...) {
        yapraklar.clear();
        plan.clear();
    }
    // `_geciciyi_ata` looks names up in `plan`, so the chart has to be read before this. It also
    // refreshes the status, but when there is no suggestion only the call after it does.
    if (const auto g = gecici_onerisi(firma, plan, yapraklar)) _geciciyi_ata(g->first, g->second);
    _durum();
}

// Starts from a copy of each ticked candidate and lays the user's edits over it. A blank bank name
// keeps the one the candidate came with.
QList<bk::PlanBankasi> PlanBankalariDiyalogu::secilenler() const {
    QList<bk::PlanBankasi> l;
    for (int r = 0; r < adaylar.size(); ++r) {
        bk::PlanBankasi c = adaylar[r];
        const QTableWidgetItem* ekle = tablo->item(r, EKLE);
        if (c.kayitli || !ekle || ekle->checkState() != Qt::Checked) continue;
        const QString banka = tablo->item(r, BANKA) ? tablo->item(r, BANKA)->text().trimmed() : QString();
        if (!banka.isEmpty()) c.banka_adi = banka;
        // The kind box decides both fields, so they agree: a USD candidate switched to TL comes
        // out as TRY with `doviz` false. A currency not yet chosen leaves the code empty and
        // counts as foreign.
        c.para_birimi = turler.value(r)->currentData().toString();
        c.doviz = c.para_birimi != QStringLiteral("TRY");
        l << c;
    }
    return l;
}

// Trimmed and in capitals, with MF for an empty field: "mf" typed with blanks around it gives MF,
// and so do blanks alone.
QString PlanBankalariDiyalogu::belge_turu() const {
    const QString t = giris_belge->text().trimmed().toUpper();
    return t.isEmpty() ? QStringLiteral("MF") : t;
}

void PlanBankalariDiyalogu::_gecici_sec() {
    // The last value passed is the current code, or 329 while none is chosen. When no account
    // comes back, the earlier choice stays.
    const auto s = diyalog_banka::hesap_sec({yapraklar,
                                             QStringLiteral("Geçici hesap — hiçbir kurala uymayan hareketler buraya düşer "
                                                            "(genelde 329 altında)."),
                                             QStringLiteral("Geçici hesap seç"),
                                             secim_gecici.first.isEmpty() ? QStringLiteral("329") : secim_gecici.first},
                                            this);
    if (s) _geciciyi_ata(s->first, s->second);
}

// The chart's own name wins over the one passed in, which is used only for a code the chart does
// not list. An empty code puts the prompt back on the button. Without a name the trim removes the
// two separating blanks, so 329.01 shows as just 329.01.
void PlanBankalariDiyalogu::_geciciyi_ata(const QString& kod_, const QString& ad) {
    const QString kod = kod_.trimmed();
    secim_gecici = {kod, plan.contains(kod) ? plan.value(kod) : ad.trimmed()};
    dugme_gecici->setText(kod.isEmpty() ? diyalog_oneri::_HESAP_SEC_METNI
                                        : QStringLiteral("%1  %2").arg(kod, secim_gecici.second).trimmed());
    _durum();
}

// Rebuilds the whole state from the widgets on each call instead of tracking changes, so calling
// it twice in a row does no harm.
void PlanBankalariDiyalogu::_durum() {
    diyalog_plan_bankalari::Durum d;
    d.aday = int(adaylar.size());
    for (const bk::PlanBankasi& c : adaylar)
        if (!c.kayitli) ++d.kartsiz;
    d.secilen = secilenler();
    d.gecici_kod = secim_gecici.first;
    d.hesapsiz_firma = firma.banka_hesaplari.isEmpty();
    const auto s = diyalog_plan_bankalari::durum(d);
    b::alan_isaretle(dugme_gecici, s.gecici_eksik);
    dugme_tamam->setText(s.tamam_metni);
    dugme_tamam->setEnabled(s.tamam);
    bilgi->setText(s.bilgi);
}

} // namespace arayuz
