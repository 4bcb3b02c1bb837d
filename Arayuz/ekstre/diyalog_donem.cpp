// The period window of a bank account or of every account of a company.
#include "Arayuz/ekstre/diyalog_donem.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::diyalog_donem {

namespace {

namespace b = arayuz::bicim;
namespace fm = cekirdek::firma;
namespace df = cekirdek::islem_defteri;

// Indexed by month number minus one, so the order is fixed: `ay_adi` takes entry 2, "Mart", for
// month 3.
const QStringList AYLAR{QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};

constexpr char GRI[] = "#555";
constexpr char TURUNCU[] = "#b45309";
constexpr char MAVI[] = "#1d4ed8";
constexpr char YESIL[] = "#15803d";
constexpr char KIRMIZI[] = "#b91c1c";

// Colour of the where-did-I-leave-off report by its level.
QString seviye_rengi(const QString& seviye) {
    if (seviye == df::UYARI) return QString::fromLatin1(TURUNCU);
    if (seviye == df::BILGI) return QString::fromLatin1(MAVI);
    if (seviye == df::YOK) return QString::fromLatin1(YESIL);
    // A level that matches none of the three constants falls back to the neutral grey.
    return QString::fromLatin1(GRI);
}

void renkle(QLabel* l, const char* renk) { l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(renk))); }

// ISO day to "dd.MM.yyyy" for display: "2024-03-05" becomes "05.03.2024". Text that does not parse
// comes back unchanged, so an empty day stays empty.
QString tr_gun(const QString& iso) {
    const auto g = _qd(iso);
    return g ? g->toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

// Reads a text field of a ledger record. A missing key and a value of another type both give an
// empty string, so callers can compare the result without testing for presence.
QString metin(const altyapi::Json& k, const char* alan) {
    const auto it = k.find(alan);
    return it != k.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
}

// A wrapping label at least `satir` lines high.
QLabel* sarmali(const QString& yazi, int satir, QWidget* ust) {
    auto* l = new QLabel(yazi, ust);
    l->setWordWrap(true);
    // The reserved height keeps the rows below from jumping when a later text has fewer or more
    // lines, up to `satir`.
    l->setMinimumHeight(l->fontMetrics().lineSpacing() * satir + 4);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

// ---- Plain functions ----

QString ay_adi(const QString& ay) {
    // The day "-01" is added so that the month can be parsed as a date. "2024-03" gives "Mart
    // 2024"; "2024-13" does not parse and "2024-03-15" is not 7 characters long, so both come back
    // as they were.
    const QDate g = QDate::fromString(ay.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (ay.size() != 7 || !g.isValid()) return ay;
    return AYLAR[g.month() - 1] + u' ' + QString::number(g.year());
}

// Reads the first ten characters, so a time part after the day does no harm: "2024-03-15T10:00"
// gives 15 March 2024. Empty or malformed text gives no value instead of an invalid date, which
// lets callers chain `value_or`.
std::optional<QDate> _qd(const QString& gun) {
    const QDate g = QDate::fromString(gun.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!g.isValid()) return std::nullopt;
    return g;
}

// The reverse of `_qd`. No date or an invalid one becomes an empty string, which the period code
// reads as "no limit on this side".
QString _iso(const std::optional<QDate>& gun) {
    return gun && gun->isValid() ? gun->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Cuts the checked months with the day limit and reports how many movements remain and which days
// they span. An empty `secili` means no month filter, and an empty `bas` or `bit` leaves that side
// open. `gunler` holds the movements per day and may be null; a month that is cut is then marked
// approximate instead of being counted.
Kesisim kesisim(const QList<fm::EkstreAyi>& aylar, const QStringList& secili, const QString& bas, const QString& bit,
                const std::map<QString, int>* gunler) {
    Kesisim K;
    const QSet<QString> secim(secili.cbegin(), secili.cend());
    for (const fm::EkstreAyi& a : aylar) {
        if (!secim.isEmpty() && !secim.contains(a.ay)) continue;
        // ISO days compare as text.
        const QString b0 = !bas.isEmpty() && bas > a.ilk ? bas : a.ilk;
        // The month shrinks to the part inside the limit. For a month running from 2024-03-02 to
        // 2024-03-29 and a limit starting at 2024-03-15, the part is 03-15 to 03-29. A limit
        // starting at 2024-04-01 gives a start after the end, and the next line drops the month.
        const QString s0 = !bit.isEmpty() && bit < a.son ? bit : a.son;
        if (b0.isEmpty() || s0.isEmpty() || b0 > s0) continue;
        if (b0 == a.ilk && s0 == a.son) {
            // An untouched month uses its own total, so the per-day counts are not needed here.
            K.adet += a.adet;
        } else if (gunler) {
            // The map is sorted by ISO day, so the walk starts at the first day not before `b0`
            // and stops after `s0`. A cut part without movements is skipped before the span is
            // updated below, so empty days do not stretch the reported range.
            int n = 0;
            for (auto it = gunler->lower_bound(b0); it != gunler->end() && it->first <= s0; ++it) n += it->second;
            if (n == 0) continue;
            K.adet += n;
        } else {
            // Without daily counts the share of a cut month is unknown. It adds nothing to `adet`,
            // which becomes a lower bound, but its days still widen the span. Callers therefore
            // have to test `yaklasik` as well before they treat a count of 0 as nothing left.
            K.yaklasik = true;
        }
        if (K.bas.isEmpty() || b0 < K.bas) K.bas = b0;
        if (K.bit.isEmpty() || s0 > K.bit) K.bit = s0;
    }
    return K;
}

// Merges the summaries of several accounts into one. Movements of the same month are added up and
// its first and last day are widened. If one account has 5 movements from 03-01 to 03-20 and
// another has 7 from 03-10 to 03-31, March becomes 12 movements from 03-01 to 03-31. Empty
// summaries add nothing.
EkstreOzeti ozetleri_birlestir(const QList<EkstreOzeti>& ozetler) {
    EkstreOzeti B;
    std::map<QString, fm::EkstreAyi> aylar;
    for (const EkstreOzeti& o : ozetler) {
        for (const fm::EkstreAyi& a : o.aylar) {
            // The first account with a given month supplies the whole entry; later ones are added
            // to it. Without the `continue`, that first account would be counted twice.
            auto [it, yeni] = aylar.try_emplace(a.ay, a);
            if (yeni) continue;
            fm::EkstreAyi& m = it->second;
            m.adet += a.adet;
            if (!a.ilk.isEmpty() && (m.ilk.isEmpty() || a.ilk < m.ilk)) m.ilk = a.ilk;
            if (!a.son.isEmpty() && (m.son.isEmpty() || a.son > m.son)) m.son = a.son;
        }
        for (const auto& [g, n] : o.gunler) B.gunler[g] += n;
    }
    // The map is keyed by month, so the list comes out in chronological order. The overall first
    // and last day below rely on that, being taken from the first and last month.
    for (const auto& [k, a] : aylar) B.aylar << a;
    if (!B.aylar.isEmpty()) {
        B.bas = B.aylar.first().ilk;
        B.bit = B.aylar.last().son;
    }
    return B;
}

// ---- The window ----

DonemDiyalogu::DonemDiyalogu(const QString& firma_, const QString& kural_yolu_, const QString& banka_adi,
                             const QList<std::pair<QString, QString>>& hesaplar_, const QString& hesap_kodu_,
                             QWidget* parent)
    : QDialog(parent), firma(firma_), kural_yolu(kural_yolu_), hesap_kodu(hesap_kodu_), hesaplar(hesaplar_),
      toplu(!hesaplar_.isEmpty()) {
    // A failure here must not stop the window from opening. `dizin` then keeps its initial value
    // and the rest of the constructor runs as usual.
    try {
        dizin = fm::firma_dizini(firma);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the window shows no statement
    }
    setWindowTitle(QStringLiteral("%1 — Dönem Seçimi%2")
                       .arg(firma, toplu ? QStringLiteral(" · tüm banka hesapları")
                                         : !banka_adi.isEmpty() ? QStringLiteral(" · ") + banka_adi : QString()));
    // 720 px high, at most 90 % of the screen's free area.
    b::ekrana_yerlestir(this, QSize(560, 720), 1.0, 0.9);

    // The body scrolls on a low screen; the buttons stay below it.
    auto* dis = new QVBoxLayout(this);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("donemGovdesi"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* govde = new QWidget(kaydirma);
    auto* duzen = new QVBoxLayout(govde);
    duzen->setContentsMargins(0, 0, 0, 0);
    not_etiketi = sarmali(_NOT, 3, this);
    not_etiketi->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(GRI)));
    duzen->addWidget(not_etiketi);

    grup_durum = new QGroupBox(QStringLiteral("Nerede kaldınız"), this);
    auto* gd = new QVBoxLayout(grup_durum);
    durum_etiketi = sarmali({}, 3, grup_durum);
    gd->addWidget(durum_etiketi);
    dugme_devam = b::kucuk_dugme(QStringLiteral("Kaldığım yerden devam et"), {}, grup_durum);
    dugme_devam->setAutoDefault(false);
    auto* dsat = new QHBoxLayout;
    dsat->addWidget(dugme_devam);
    dsat->addStretch(1);
    gd->addLayout(dsat);
    duzen->addWidget(grup_durum);

    duzen->addWidget(new QLabel(QStringLiteral("Fişe girecek AYLAR:"), this));
    ay_listesi = new QListWidget(this);
    // The check boxes carry the choice. A highlighted row would look like a second, meaningless
    // selection.
    ay_listesi->setSelectionMode(QAbstractItemView::NoSelection);
    duzen->addWidget(ay_listesi, 1);
    auto* secim_satiri = new QHBoxLayout;
    dugme_tumu = b::kucuk_dugme(QStringLiteral("Tümünü Seç"), {}, this);
    dugme_hicbiri = b::kucuk_dugme(QStringLiteral("Hiçbiri"), {}, this);
    // Push buttons in a dialog become automatic defaults, so Enter could trigger one of these
    // while it has the focus. Switching that off leaves Enter to "Kaydet".
    for (QPushButton* d : {dugme_tumu, dugme_hicbiri}) {
        d->setAutoDefault(false);
        secim_satiri->addWidget(d);
    }
    secim_satiri->addStretch(1);
    duzen->addLayout(secim_satiri);

    auto* grup_gun = new QGroupBox(QStringLiteral("Gün sınırı (isteğe bağlı)"), this);
    auto* gg = new QVBoxLayout(grup_gun);
    gun_tik = new QCheckBox(QStringLiteral("Tarih aralığıyla sınırla — ayın yalnız bir bölümü fişe girsin"), grup_gun);
    gg->addWidget(gun_tik);
    auto* gun_satiri = new QHBoxLayout;
    gun_satiri->setSpacing(12);
    ilk_gun = new yazilan_alan::TarihKutusu(grup_gun);
    son_gun = new yazilan_alan::TarihKutusu(grup_gun);
    gun_satiri->addWidget(new QLabel(QStringLiteral("İlk gün:"), grup_gun));
    gun_satiri->addWidget(ilk_gun);
    gun_satiri->addWidget(new QLabel(QStringLiteral("Son gün:"), grup_gun));
    gun_satiri->addWidget(son_gun);
    gun_satiri->addStretch(1);
    gg->addLayout(gun_satiri);
    gun_notu = new QLabel(grup_gun);
    gun_notu->setWordWrap(true);
    gun_notu->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(GRI)));
    gg->addWidget(gun_notu);
    duzen->addWidget(grup_gun);

    ozet_etiketi = sarmali({}, 4, this);
    duzen->addWidget(ozet_etiketi);

    grup_defter = new QGroupBox(QStringLiteral("İşlenmiş dönemler (Velon aktarım kaydı)"), this);
    auto* gf = new QVBoxLayout(grup_defter);
    defter_listesi = new QListWidget(grup_defter);
    defter_listesi->setMaximumHeight(110);
    gf->addWidget(defter_listesi);
    auto* fsat = new QHBoxLayout;
    dugme_yuklendi = b::kucuk_dugme(QStringLiteral("Velon'a Yüklendi İşaretle"), {}, grup_defter);
    dugme_kaldir = b::kucuk_dugme(QStringLiteral("İşareti Kaldır"), {}, grup_defter);
    dugme_sil = b::kucuk_dugme(QStringLiteral("Kaydı Sil"), {}, grup_defter);
    for (QPushButton* d : {dugme_yuklendi, dugme_kaldir, dugme_sil}) {
        d->setAutoDefault(false);
        fsat->addWidget(d);
    }
    fsat->addStretch(1);
    gf->addLayout(fsat);
    duzen->addWidget(grup_defter);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_vazgec->setAutoDefault(false);
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    dugme_kaydet->setDefault(true);
    dugmeler->addWidget(dugme_vazgec);
    dugmeler->addWidget(dugme_kaydet);
    kaydirma->setWidget(govde);
    dis->addWidget(kaydirma, 1);
    dis->addLayout(dugmeler);

    // Fires for a change to any row, so code that sets many check boxes blocks this signal and
    // refreshes the summary once at the end.
    connect(ay_listesi, &QListWidget::itemChanged, this, [this] { _ozeti_tazele(); });
    connect(dugme_tumu, &QPushButton::clicked, this, [this] { _hepsi(true); });
    connect(dugme_hicbiri, &QPushButton::clicked, this, [this] { _hepsi(false); });
    // The day fields follow the check box but stay disabled while the box itself is disabled. Code
    // that blocks this signal has to set the enabled state of both fields itself, as
    // `_gun_kutularini_kur` and `_kaldigi_yerden` do.
    connect(gun_tik, &QCheckBox::toggled, this, [this](bool acik) {
        ilk_gun->setEnabled(acik && gun_tik->isEnabled());
        son_gun->setEnabled(acik && gun_tik->isEnabled());
        _ozeti_tazele();
    });
    // Every keystroke: a day that does not read turns the summary red and holds "Kaydet".
    connect(ilk_gun, &QLineEdit::textChanged, this, [this] { _ozeti_tazele(); });
    connect(son_gun, &QLineEdit::textChanged, this, [this] { _ozeti_tazele(); });
    connect(dugme_devam, &QPushButton::clicked, this, &DonemDiyalogu::_kaldigi_yerden);
    connect(defter_listesi, &QListWidget::currentItemChanged, this, [this] { _defter_dugmeleri(); });
    connect(dugme_yuklendi, &QPushButton::clicked, this, [this] { _velon_isaretle(df::YUKLENDI); });
    connect(dugme_kaldir, &QPushButton::clicked, this, [this] { _velon_isaretle(df::BEKLIYOR); });
    connect(dugme_sil, &QPushButton::clicked, this, &DonemDiyalogu::_kaydi_sil);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_kaydet, &QPushButton::clicked, this, &DonemDiyalogu::_kaydet);

    grup_durum->setVisible(defterli());
    grup_defter->setVisible(defterli());
    // Comes last because it fills the widgets created above. It also ends in `_ozeti_tazele`,
    // which sets the first state of "Kaydet".
    yenile();
}

// Reads the statement summary of the one account, or of each account and then their merge. A
// statement that cannot be read counts as an empty summary, so one bad account does not stop the
// others.
void DonemDiyalogu::_ozeti_topla() {
    const auto oku = [this](const QString& yol) {
        try {
            return fm::ekstre_ozeti(firma, yol);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();  // logged; no statement
            return EkstreOzeti{};
        }
    };
    hesap_ozetleri.clear();
    if (!toplu) {
        ozet = oku(kural_yolu);
        return;
    }
    // One entry is added per account even when its reading fails, so `hesap_ozetleri[i]` belongs
    // to `hesaplar[i]`. `_kapsam_disi_hesaplar` depends on this pairing.
    for (const auto& [yol, ad] : hesaplar) hesap_ozetleri << oku(yol);
    ozet = ozetleri_birlestir(hesap_ozetleri);
}

void DonemDiyalogu::yenile() {
    // The order matters. The month list, the day fields and the ledger state all use the freshly
    // read `ozet`, and the summary reads the check boxes and day fields, so it is refreshed last.
    _ozeti_topla();
    // The previous month selection.
    QStringList onceki;
    if (!toplu) {
        onceki = fm::donem_aylari(kural_yolu);
    } else {
        // For several accounts the months stored by all of them are preselected. An account with
        // no stored months has no restriction and is left out of the intersection: with {January,
        // February}, {February, March} and an empty list, February remains. `ilk` marks the first
        // real list, because intersecting with the initially empty set would leave nothing.
        bool ilk = true;
        QSet<QString> ortak;
        for (const auto& [yol, ad] : hesaplar) {
            const QStringList s = fm::donem_aylari(yol);
            if (s.isEmpty()) continue;
            const QSet<QString> k(s.cbegin(), s.cend());
            ortak = ilk ? k : ortak.intersect(k);
            ilk = false;
        }
        onceki = QStringList(ortak.cbegin(), ortak.cend());
    }
    {
        // Setting the data and check state of a row already in the list emits `itemChanged`, which
        // would recompute the summary from a half-filled list.
        const QSignalBlocker engel(ay_listesi);
        ay_listesi->clear();
        for (const fm::EkstreAyi& a : ozet.aylar) {
            auto* o = new QListWidgetItem(QStringLiteral("%1   ·   %2 hareket").arg(ay_adi(a.ay)).arg(a.adet), ay_listesi);
            o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // The raw month is kept beside the display text, since `secilenler` has to return
            // values that match `EkstreAyi::ay`.
            o->setData(Qt::UserRole, a.ay);
            // No stored months means no restriction, so a fresh account opens with every month
            // checked. `_kaydet` writes a full selection back in the same form.
            o->setCheckState(onceki.isEmpty() || onceki.contains(a.ay) ? Qt::Checked : Qt::Unchecked);
        }
    }
    _gun_kutularini_kur();
    _durumu_tazele();
    _defteri_doldur();
    _ozeti_tazele();
}

// Sets the day fields and their check box from the stored limit and the range of the statement.
// For several accounts the stored limit is shown only if it is the same in all of them; at the
// first difference the limit starts out empty.
void DonemDiyalogu::_gun_kutularini_kur() {
    std::pair<QString, QString> kayitli;
    if (!toplu) {
        kayitli = fm::donem_araligi(kural_yolu);
    } else {
        for (int i = 0; i < hesaplar.size(); ++i) {
            const auto a = fm::donem_araligi(hesaplar[i].first);
            if (i == 0) kayitli = a;
            else if (a != kayitli) {
                kayitli = {};
                break;
            }
        }
    }
    const auto ilk = _qd(ozet.bas), son = _qd(ozet.bit);
    // Without the blockers each `setDate` and `setChecked` below would refresh the summary while
    // the other field still holds its old day.
    const QSignalBlocker e1(ilk_gun), e2(son_gun), e3(gun_tik);
    // The allowed range is set before the dates, so that the new dates are not judged against the
    // range of an earlier statement.
    if (ilk && son) {
        ilk_gun->setDateRange(*ilk, *son);
        son_gun->setDateRange(*ilk, *son);
    } else {
        ilk_gun->clearMinimumDate();
        ilk_gun->clearMaximumDate();
        son_gun->clearMinimumDate();
        son_gun->clearMaximumDate();
    }
    // A stored side outside the statement shows at the statement's edge.
    const auto sinirda = [&](const QDate& g) { return ilk && son ? std::clamp(g, *ilk, *son) : g; };
    // The fallback chain is the stored day, then the edge of the statement, then today. With a
    // statement from 3 January to 28 March, a stored start of 1 January shows as 3 January.
    ilk_gun->setDate(sinirda(_qd(kayitli.first).value_or(ilk.value_or(QDate::currentDate()))));
    son_gun->setDate(sinirda(_qd(kayitli.second).value_or(son.value_or(QDate::currentDate()))));
    // One stored side is enough to turn the limit on. The other field then shows the edge of the
    // statement, which `_kaydet` turns back into an open side.
    gun_tik->setChecked(!kayitli.first.isEmpty() || !kayitli.second.isEmpty());
    gun_tik->setEnabled(ilk && son);
    ilk_gun->setEnabled(gun_tik->isEnabled() && gun_tik->isChecked());
    son_gun->setEnabled(gun_tik->isEnabled() && gun_tik->isChecked());
    gun_notu->setText(ilk && son ? QStringLiteral("Ekstre %1 – %2 aralığını kapsıyor. Gün sınırı SEÇİLİ AYLARLA kesişir: "
                                                  "tiklenmemiş bir ay, aralık içinde kalsa da fişe girmez.")
                                       .arg(tr_gun(ozet.bas), tr_gun(ozet.bit))
                                 : QStringLiteral("Bu hesaba henüz ekstre yüklenmemiş."));
}

QStringList DonemDiyalogu::secilenler() const {
    QStringList l;
    for (int i = 0; i < ay_listesi->count(); ++i)
        if (ay_listesi->item(i)->checkState() == Qt::Checked) l << ay_listesi->item(i)->data(Qt::UserRole).toString();
    return l;
}

// The limit as ISO days, or an empty pair while it is switched off. A field that does not read
// also gives an empty side, which looks the same as no limit, so `_gun_sorunu` has to be asked
// before this result is used.
std::pair<QString, QString> DonemDiyalogu::gun_araligi() const {
    if (!gun_tik->isChecked() || !gun_tik->isEnabled()) return {};
    return {_iso(ilk_gun->oku()), _iso(son_gun->oku())};
}

// The first day field that does not read, with its reason, or empty when both are fine. While the
// limit is off the content of the fields does not matter and no problem is reported.
QString DonemDiyalogu::_gun_sorunu() const {
    if (!gun_tik->isChecked() || !gun_tik->isEnabled()) return {};
    QString sorun;
    if (!ilk_gun->oku(&sorun)) return QStringLiteral("İlk gün: ") + sorun;
    if (!son_gun->oku(&sorun)) return QStringLiteral("Son gün: ") + sorun;
    return {};
}

void DonemDiyalogu::_hepsi(bool isaret) {
    {
        // Blocked so that the summary is computed once after the loop and not once per row.
        const QSignalBlocker engel(ay_listesi);
        for (int i = 0; i < ay_listesi->count(); ++i) ay_listesi->item(i)->setCheckState(isaret ? Qt::Checked : Qt::Unchecked);
    }
    _ozeti_tazele();
}

// ---- The upload ledger ----

void DonemDiyalogu::_durumu_tazele() {
    // `durum` is reset as well, since `_kaldigi_yerden` asks it whether there is a suggestion.
    if (!defterli()) {
        durum = {};
        return;
    }
    // Compares the ledger with the range of the statement, so `ozet` has to be current. It is
    // called again after each ledger change, because a mark or a deleted record can alter the
    // suggested period.
    durum = df::durum(dizin, hesap_kodu, ozet.bas, ozet.bit);
    QString yazi = durum.baslik;
    if (!durum.aciklama.isEmpty()) yazi += (yazi.isEmpty() ? QString() : QStringLiteral("\n")) + durum.aciklama;
    durum_etiketi->setText(yazi.isEmpty() ? QStringLiteral("Kayıt yok.") : yazi);
    durum_etiketi->setStyleSheet(QStringLiteral("color: %1;").arg(seviye_rengi(durum.seviye)));
    dugme_devam->setEnabled(durum.oneri_var());
    // The suggested days are optional values and are dereferenced only in the branch where a
    // suggestion exists.
    dugme_devam->setToolTip(durum.oneri_var()
                                ? QStringLiteral("Seçimi %1 – %2 aralığına kurar.")
                                      .arg(durum.onerilen_bas->toString(QStringLiteral("dd.MM.yyyy")),
                                           durum.onerilen_bit->toString(QStringLiteral("dd.MM.yyyy")))
                                : QStringLiteral("Önerilecek dönem yok — ekstrenin tamamı zaten aktarılmış ya da ekstre "
                                                 "okunamadı."));
}

void DonemDiyalogu::_defteri_doldur() {
    // Clearing and refilling can change the current row. The signal is held back and the buttons
    // are updated once at the end.
    const QSignalBlocker engel(defter_listesi);
    defter_listesi->clear();
    if (defterli()) {
        for (const altyapi::Json& k : df::kayitlar(dizin, hesap_kodu)) {
            auto* o = new QListWidgetItem(df::kayit_metni(k), defter_listesi);
            // The key built from the first and last day of the record identifies the row. Marking
            // and deleting pass it to the ledger, and `_velon_isaretle` finds the row again by it
            // after a refill.
            o->setData(Qt::UserRole, df::anahtar(metin(k, "bas"), metin(k, "bit")));
            const QString v = metin(k, "velon");
            if (v == df::YUKLENDI) o->setForeground(QColor(Qt::darkGreen));
            else if (v == df::BEKLIYOR)
                o->setToolTip(QStringLiteral("Bu dönem muhasebede YOK sayılıyor — Velon'a yüklediyseniz işaretleyin."));
        }
        if (defter_listesi->count() == 0) {
            // This placeholder row carries no key. The buttons and both ledger actions treat an
            // empty key as no record.
            auto* o = new QListWidgetItem(QStringLiteral("Bu hesapta henüz üretilmiş dönem yok."), defter_listesi);
            o->setFlags(Qt::NoItemFlags);
        }
    }
    _defter_dugmeleri();
}

void DonemDiyalogu::_defter_dugmeleri() {
    const QListWidgetItem* o = defter_listesi->currentItem();
    // A current row is not enough: the placeholder row has an empty key and must leave the buttons
    // disabled.
    const bool var = o && !o->data(Qt::UserRole).toString().isEmpty();
    for (QPushButton* d : {dugme_yuklendi, dugme_kaldir, dugme_sil}) d->setEnabled(var);
}

void DonemDiyalogu::_kaldigi_yerden() {
    // Puts the suggested period into the month list and the day fields. Nothing is saved here; the
    // user can still change the selection and has to press "Kaydet".
    if (!durum.oneri_var()) return;
    const QSet<QString> aylar(durum.onerilen_aylar.cbegin(), durum.onerilen_aylar.cend());
    {
        // All four sources of a summary refresh are blocked, so that the months and both days
        // change as one step. Otherwise a new first day could briefly stand after the old last day
        // and turn the summary red.
        const QSignalBlocker e0(ay_listesi), e1(ilk_gun), e2(son_gun), e3(gun_tik);
        for (int i = 0; i < ay_listesi->count(); ++i) {
            QListWidgetItem* o = ay_listesi->item(i);
            o->setCheckState(aylar.contains(o->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
        }
        // The `toggled` handler that normally enables the day fields does not run while signals
        // are blocked, hence the two explicit calls.
        gun_tik->setChecked(true);
        ilk_gun->setEnabled(true);
        son_gun->setEnabled(true);
        ilk_gun->setDate(*durum.onerilen_bas);
        son_gun->setDate(*durum.onerilen_bit);
    }
    _ozeti_tazele();
}

// Changes the upload mark of the selected record; the mark and unmark buttons share it with
// different codes. After an error the list is refilled as well, so the window shows what the
// ledger really holds.
void DonemDiyalogu::_velon_isaretle(const QString& durum_kodu) {
    const QListWidgetItem* o = defter_listesi->currentItem();
    // The key is copied out because `_defteri_doldur` deletes the list items, including `o`. The
    // copy is used below to select the same record again.
    const QString ah = o ? o->data(Qt::UserRole).toString() : QString();
    if (ah.isEmpty()) return;
    bool degisen = false;
    try {
        degisen = df::velon_isaretle(dizin, hesap_kodu, ah, durum_kodu);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the list is read again
    }
    // Accumulates over the life of the window: a later action that changes nothing must not erase
    // an earlier change.
    defter_degisti = defter_degisti || degisen;
    _durumu_tazele();
    _defteri_doldur();
    for (int i = 0; i < defter_listesi->count(); ++i)
        if (defter_listesi->item(i)->data(Qt::UserRole).toString() == ah) defter_listesi->setCurrentRow(i);
    // The duplicate warning in the summary depends on which records count as uploaded, so it has
    // to follow the new mark.
    _ozeti_tazele();
}

void DonemDiyalogu::_kaydi_sil() {
    const QListWidgetItem* o = defter_listesi->currentItem();
    const QString ah = o ? o->data(Qt::UserRole).toString() : QString();
    if (ah.isEmpty()) return;
    // The question defaults to "Vazgeç" for both Enter and Escape, so that a stray key does not
    // delete a record that cannot be restored.
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Kaydı sil"),
                     QStringLiteral("Bu dönem kaydı defterden silinsin mi?\n\nÜretilmiş dosya SİLİNMEZ — yalnız 'bu dönemi "
                                    "işledim' bilgisi düşer ve sonraki dönem önerisi buna göre değişir.\n\nBu işlem geri "
                                    "alınamaz."),
                     QMessageBox::NoButton, this);
    QPushButton* sil = kutu.addButton(QStringLiteral("Kaydı Sil"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // Compares the clicked button itself; closing the box in another way does not match and leaves
    // the record in place.
    if (kutu.clickedButton() != sil) return;
    bool silindi = false;
    try {
        silindi = df::kayit_sil(dizin, hesap_kodu, ah);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    // Set only when the ledger reports a deletion, not merely because the user confirmed.
    defter_degisti = defter_degisti || silindi;
    _durumu_tazele();
    _defteri_doldur();
    _ozeti_tazele();
}

// ---- Summary ----

QStringList DonemDiyalogu::_kapsam_disi_hesaplar() const {
    QStringList adlar;
    const QStringList s = secilenler();
    // An empty month list has to stop here, because `kesisim` would take it as "all months" and
    // report accounts for a selection that does not exist.
    if (!toplu || s.isEmpty()) return adlar;
    const auto [bas, bit] = gun_araligi();
    QList<int> sira;
    for (int i = 0; i < hesaplar.size(); ++i) sira << i;
    // Sorts index numbers by rule file path instead of sorting the accounts, so that `hesaplar[i]`
    // and `hesap_ozetleri[i]` stay paired. The names are listed in path order.
    std::stable_sort(sira.begin(), sira.end(), [this](int a, int b) { return hesaplar[a].first < hesaplar[b].first; });
    for (int i : sira) {
        const EkstreOzeti& o = hesap_ozetleri.value(i);
        // An account without a statement has no months that could be left out, so it is not
        // listed.
        if (o.aylar.isEmpty()) continue;
        const Kesisim K = kesisim(o.aylar, s, bas, bit, &o.gunler);
        if (K.adet == 0 && !K.yaklasik) adlar << hesaplar[i].second;
    }
    return adlar;
}

// Judges the current selection, writes the result in words and colour, and decides whether
// "Kaydet" is enabled. The checks run from the basic to the specific and stop at the first
// obstacle: no statement, no month, an unreadable day, reversed days, no movements left. Only a
// selection that passes them gets the detailed lines and an enabled button.
void DonemDiyalogu::_ozeti_tazele() {
    const bool aylar_var = !ozet.aylar.isEmpty();
    dugme_tumu->setEnabled(aylar_var);
    dugme_hicbiri->setEnabled(aylar_var);
    // Shared exit for a selection that cannot be saved: red text and a disabled "Kaydet". A later
    // call that gets through all the checks enables the button again.
    const auto kirmizi = [this](const QString& yazi) {
        ozet_etiketi->setText(yazi);
        renkle(ozet_etiketi, KIRMIZI);
        dugme_kaydet->setEnabled(false);
    };
    if (!aylar_var) {
        ozet_etiketi->setText(QStringLiteral("Ekstre okunamadı ya da bu hesaba henüz ekstre yüklenmemiş — dönem seçilemez. "
                                             "Önce ekstre yükleyin."));
        renkle(ozet_etiketi, TURUNCU);
        dugme_kaydet->setEnabled(false);
        return;
    }
    const QStringList s = secilenler();
    if (s.isEmpty()) return kirmizi(QStringLiteral("Hiçbir ay seçili değil — en az bir ay seçin."));
    // Has to come before `gun_araligi`, where an unreadable day would look like an open side and
    // the selection would seem wider than what was typed.
    if (const QString g = _gun_sorunu(); !g.isEmpty()) return kirmizi(g);
    const auto [bas, bit] = gun_araligi();
    if (!bas.isEmpty() && !bit.isEmpty() && bas > bit)
        return kirmizi(QStringLiteral("İlk gün, son günden sonra olamaz — tarihleri düzeltin."));
    // The merged months and daily counts are used, so with several accounts this tests whether
    // anything remains in total. Single accounts that end up empty are looked for further down.
    const Kesisim K = kesisim(ozet.aylar, s, bas, bit, &ozet.gunler);
    if (K.adet == 0 && !K.yaklasik)
        return kirmizi(QStringLiteral("Bu seçimde HİÇ hareket kalmıyor — üretim durur. Ay seçimini ya da gün aralığını "
                                      "genişletin."));

    QStringList satirlar;
    satirlar << QStringLiteral("Fişe girecek kapsam: %1 – %2%3")
                    .arg(tr_gun(K.bas), tr_gun(K.bit),
                         K.yaklasik ? QStringLiteral(" (yaklaşık %1+ hareket)").arg(K.adet)
                                    : QStringLiteral(" · %1 hareket").arg(K.adet));
    QStringList disarida;
    bool kesik = false;
    const QSet<QString> secim(s.cbegin(), s.cend());
    for (const fm::EkstreAyi& a : ozet.aylar) {
        if (!secim.contains(a.ay)) {
            disarida << ay_adi(a.ay);
            continue;
        }
        // The same cut as in `kesisim`, here only to see whether the limit removes days from a
        // checked month. A limit of 1 to 31 March does not cut a month whose movements run from 3
        // to 28 March.
        const QString b0 = !bas.isEmpty() && bas > a.ilk ? bas : a.ilk;
        const QString s0 = !bit.isEmpty() && bit < a.son ? bit : a.son;
        if (b0 != a.ilk || s0 != a.son) kesik = true;
    }
    if (!disarida.isEmpty()) satirlar << QStringLiteral("FİŞ DIŞINDA kalan aylar: %1").arg(disarida.join(QStringLiteral(", ")));
    if (kesik)
        satirlar << QStringLiteral("⚠ Bir ay gün ortasından kesiliyor — dosya adı GÜN bazlı olur (…_%1_%2) ki tam dönemin "
                                   "şablonuyla karışmasın.")
                        .arg(K.bas, K.bit);
    bool uyari = false;
    if (defterli()) {
        // Looks for overlaps with the days that really remain (`K`), not with the typed limit, so
        // a limit reaching past the statement does not cause a warning. At most two records are
        // quoted to keep the text short. The warning does not block saving.
        const QList<altyapi::Json> C = df::cakisan_kayitlar(dizin, hesap_kodu, K.bas, K.bit);
        if (!C.isEmpty()) {
            QStringList m;
            for (int i = 0; i < C.size() && i < 2; ++i) m << df::kayit_metni(C[i]);
            satirlar << QStringLiteral("⛔ MÜKERRER RİSKİ — bu kapsam Velon'a aktarılmış bir dönemle kesişiyor: %1")
                            .arg(m.join(QStringLiteral(" · ")));
            uyari = true;
        }
    }
    // The total can look fine while one account has no movement in the chosen period, so the
    // accounts are tested one by one here. This too is a warning and leaves "Kaydet" enabled.
    if (toplu) {
        const QStringList dis = _kapsam_disi_hesaplar();
        if (!dis.isEmpty()) {
            satirlar << QStringLiteral("⚠ Bu seçim %1 hesabı kapsam dışı bırakıyor — o hesapta üretim DURUR: %2")
                            .arg(dis.size())
                            .arg(dis.join(QStringLiteral(" · ")));
            uyari = true;
        }
    }
    ozet_etiketi->setText(satirlar.join(u'\n'));
    // Amber for a warning, otherwise blue when a month is left out or a day limit is set, and
    // green for the whole statement without limits.
    renkle(ozet_etiketi, uyari ? TURUNCU : (!disarida.isEmpty() || !bas.isEmpty() || !bit.isEmpty()) ? MAVI : YESIL);
    dugme_kaydet->setEnabled(true);
}

// ---- Save ----

void DonemDiyalogu::_kaydet() {
    // Saves in three stages: bring the selection into its stored form, check all target files,
    // then write them. The fields the opener can read (`secili`, `aralik`, `degisti`) are set once
    // files have been written.
    const QStringList s = secilenler();
    if (s.isEmpty()) return;
    if (!_gun_sorunu().isEmpty()) {
        // A typed day that does not read is never saved as no limit: both fields say why.
        ilk_gun->tarih();
        son_gun->tarih();
        _ozeti_tazele();
        return;
    }
    // A full selection is stored as an empty list, meaning no restriction. Naming the months
    // instead would leave out a month that a later statement adds.
    const QStringList aylar = s.size() == ay_listesi->count() ? QStringList{} : s;
    auto [bas, bit] = gun_araligi();
    // A side at or beyond the edge of the statement limits nothing and is stored as open. For a
    // statement from 2024-01-03 to 2024-03-28 and a limit of 2024-01-03 to 2024-02-15, only the
    // end is stored. The comparison works on text because both are ISO days.
    if (!bas.isEmpty() && !ozet.bas.isEmpty() && bas <= ozet.bas) bas.clear();
    if (!bit.isEmpty() && !ozet.bit.isEmpty() && bit >= ozet.bit) bit.clear();

    QList<std::pair<QString, QString>> hedefler;  // (rule file, label)
    // With several accounts the same months and days go to each account that has a rule file;
    // entries without a path are skipped.
    if (toplu) {
        for (const auto& h : hesaplar)
            if (!h.first.isEmpty()) hedefler << h;
    } else if (!kural_yolu.isEmpty()) {
        hedefler << std::pair{kural_yolu, QString()};
    }

    // Every target is checked before the first write, so a bad file or a bad range leaves
    // every file as it was.
    try {
        if (!bas.isEmpty() && !bit.isEmpty() && bas > bit)
            throw cekirdek::DegerHatasi(QStringLiteral("Başlangıç tarihi bitişten sonra olamaz: %1 > %2").arg(bas, bit));
        for (const auto& [yol, ad] : hedefler) {
            // What the writers would refuse, checked for every file before any is written.
            if (!QFileInfo(yol).isFile())
                throw cekirdek::DegerHatasi(QStringLiteral("Kural dosyası bulunamadı: %1").arg(yol));
            const altyapi::Json j = fis_ortak::json_oku(yol);
            if (!j.is_object()) throw cekirdek::DegerHatasi(QStringLiteral("Kural dosyası okunamadı: %1").arg(yol));
            // A missing or null "ayarlar" is accepted; any other type that is not an object is
            // refused here, before a single file has been changed.
            const auto ayarlar = j.find("ayarlar");
            if (ayarlar != j.end() && !ayarlar->is_null() && !ayarlar->is_object())
                throw cekirdek::DegerHatasi(
                    QStringLiteral("Kural dosyası okunamadı: %1 — \"ayarlar\" bir nesne ({ … }) olmalı").arg(yol));
        }
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Dönem kaydedilemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        // Nothing has been written at this point, so the window stays open with the selection
        // intact and the result fields untouched.
        return;
    }

    QStringList yazilanlar;
    // Months and day limit are two separate writes per file. An account joins `yazilanlar` only
    // after both have succeeded, so the message below names accounts that hold the complete new
    // period.
    for (const auto& [yol, ad] : hedefler) {
        try {
            fm::donem_aylari_yaz(yol, aylar);
            fm::donem_araligi_yaz(yol, bas, bit);
        } catch (...) {
            QString cumle = cekirdek::hata_metni::kullanici_cumlesi();
            if (!yazilanlar.isEmpty()) {
                // The accounts written before the failure keep the new period: the opener
                // refreshes them.
                cumle += QStringLiteral("\n\nYeni dönem şu hesaplara yazıldı: %1. Kalan hesapların dosyalarına "
                                        "dokunulmadı.")
                             .arg(yazilanlar.join(QStringLiteral(", ")));
                secili = aylar;
                aralik = {bas, bit};
                // The window stays open after the failure. If the user now cancels, this flag
                // still tells the opener that files have changed.
                degisti = true;
            }
            modal::bildir(this, QMessageBox::Critical, QStringLiteral("Dönem kaydedilemedi"), cumle);
            return;
        }
        // A single account has no label here, so the file name without its extension stands in for
        // it.
        yazilanlar << (ad.isEmpty() ? QFileInfo(yol).completeBaseName() : ad);
    }
    // Set before `accept()`, so the results are complete when the dialog ends and the opener reads
    // them.
    secili = aylar;
    aralik = {bas, bit};
    degisti = true;
    accept();
}

} // namespace arayuz::diyalog_donem
