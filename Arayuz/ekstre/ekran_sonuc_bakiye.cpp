// The balance-check box of the reconciliation tab: does Velon's balance before a period of whole
// months, plus the vouchers produced here for it, give the statement's balance at its end?
// The core decides (bakiye_kontrolu); the box picks the account and the months, takes Velon's
// opening from the main window's sub-ledger download or from the user, stores each check the
// user runs and runs the stored one again whenever the same period is shown.
#include "Arayuz/ekstre/ekran_sonuc.h"

#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace bk = cekirdek::bakiye_kontrolu;

// Builds the box, fills its month lists, works out the period, runs the check and paints the
// result. _bakiye_tazele is the hub: it fills the months once per account, gets the period from
// _bakiye_donem and replays a stored check. Typed and stored openings both go through
// bakiye_kontrol_et, which passes its result to _bakiye_goster. A Velon request leaves as a
// signal, and a failure returns through bakiye_velon_bitti. _bakiye_dolu, _bakiye_anahtar and
// bakiye_sonucu remember the account, period and result held. _bakiye_kutusu_kur must run first,
// because the other methods use its widgets unchecked.
const QString BAKIYE_BASLIK =
    QStringLiteral("Banka Mutabakatı — Velon'daki devreden bakiye + bu dönemin fişleri = banka ekstresi mi?");
const QString BAKIYE_YARDIM = QStringLiteral(
    "Dönemi seçip 'Mutabakat Yap' deyin: program Velon'dan bu hesabın muavinini kendisi alır, seçilen dönemin başından bir "
    "gün önceki DEVREDEN bakiyeyi bulur, burada üretilen fişleri üstüne ekler ve banka ekstresinin dönem sonu bakiyesiyle "
    "karşılaştırır. Dönem varsayılan olarak bu hesapta son üretilen fişin aylarıdır. Velon'da hiçbir şey değişmez.");
const QString HESAP_YOK = QStringLiteral("Bakiye kontrolü için listeden bir banka hesabı seçin.");
const QString BEKLENIYOR = QStringLiteral(
    "Velon'dan muavin alınıyor, devreden bakiye bulunup mutabakat yapılacak — ilerleme sağdaki 'Yapılan iş' şeridinde "
    "(Velon'da hiçbir şey değişmez).");
const QString VELON_SIMDI_IPUCU = QStringLiteral(
    "Velon'daki BUGÜNKÜ bakiye — üstteki 'Dönem sonu' satırı tutuyorsa fişleriniz doğrudur; bu satır yalnız fişlerin "
    "Velon'a yüklenip yüklenmediğini gösterir.");
const QString UYARI_STILI = QStringLiteral("padding:6px 10px; border-radius:6px; background:rgba(154,103,0,0.12); color:%1;");

QString gun(const QDate& g) { return b::tarih(g); }
// The form in which a stored check's dates are compared; gun() is for display and must not be used
// there.
QString iso(const QDate& g) { return g.toString(Qt::ISODate); }

// Removes the binary residue of a subtraction: 0.30 - 0.10 gives 0.19999999999999998, which comes
// back as 0.2. Halves round away from zero.
double iki_hane(double x) { return std::round(x * 100.0) / 100.0; }

// A word-wrapping label that adds nothing to the window's minimum width.
void bakiye_sarar(QLabel* e) {
    e->setWordWrap(true);
    // Ignored keeps the text's width out of the layout's demands. The new policy replaces the
    // label's own, so it must carry the height-for-width flag itself, or the wrapped lines would
    // not get their height.
    QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    e->setSizePolicy(p);
    e->setMinimumWidth(0);
}

// A non-object, a missing key and a value of another type all give an empty string, which callers
// read as "nothing stored". The key is tested first because j is const and [] cannot add a missing
// one.
QString json_metni(const altyapi::Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return altyapi::qs(j[anahtar].get<std::string>());
}
// Returns nullopt rather than 0 for a missing number, since 0 is a valid balance.
std::optional<double> json_sayisi(const altyapi::Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_number()) return std::nullopt;
    return j[anahtar].get<double>();
}

} // namespace

// ---- Pure texts ----

QString fis_kaynagi_adi(const QString& dosya) {
    // The name is read from the file name without folder and last suffix: "x_kmh_aktarim__12.xlsx"
    // gives "KMH fişi 12", and "x.xlsx" gives "banka fişi ana hesap".
    const QString kok = QFileInfo(dosya).completeBaseName();
    QString ad = kok.contains(QLatin1String("_kmh_aktarim")) ? QStringLiteral("KMH fişi") : QStringLiteral("banka fişi");
    // The first double underscore divides the name, so a later one stays part of the account:
    // "x__a__b" yields "a__b".
    const qsizetype ayrac = kok.indexOf(QLatin1String("__"));
    ad += u' ' + (ayrac >= 0 ? kok.mid(ayrac + 2) : QStringLiteral("ana hesap"));
    return ad;
}

QString fis_kaynaklari_metni(const QList<bk::FisKaynagi>& kaynaklar) {
    // Words are needed here, because an empty tooltip would be replaced by the row's label in
    // bakiye_satirlari.
    if (kaynaklar.isEmpty()) return QStringLiteral("fiş yok");
    QStringList l;
    for (const bk::FisKaynagi& k : kaynaklar) l << QStringLiteral("%1 %2").arg(fis_kaynagi_adi(k.dosya), b::para(k.net));
    return l.join(QStringLiteral(" · "));
}

QString bakiye_donem_metni(const bk::Donem& D) {
    // Each arg call fills the lowest-numbered markers still left, so the calls must stay in the
    // order 1-2, 3, 4-7.
    return QStringLiteral("%1 – %2 · %3 hareket · banka ekstresi: devreden (%4) %5 TL → dönem sonu (%6) %7 TL.")
        .arg(gun(D.bas), gun(D.bit))
        .arg(D.hareket)
        .arg(gun(D.onceki_gun()), b::para(D.ekstre_acilis), gun(D.bit), b::para(D.ekstre_kapanis));
}

// Gives three rows, opening, movement and closing, and a fourth when Velon's closing balance is
// known. With an opening of 1000 on both sides and a net of 250 on both, the third row compares
// 1250 with 1250.
QList<BakiyeSatiri> bakiye_satirlari(const bk::Sonuc& S) {
    const bk::Donem& D = S.donem;
    const bool velon = S.kaynak == bk::KAYNAK_VELON;
    QList<BakiyeSatiri> l;
    l << BakiyeSatiri{QStringLiteral("Açılış — %1  (Velon: %2 · %3)")
                          .arg(gun(D.onceki_gun()), velon ? QStringLiteral("Velon muavininden") : QStringLiteral("elle girildi"),
                               S.velon_tarih),
                      {}, S.velon_acilis, D.ekstre_acilis, S.acilis_farki(), false};
    l << BakiyeSatiri{QStringLiteral("Dönem hareketi — fişlerimiz"), fis_kaynaklari_metni(S.fis_kaynaklari), S.fis_net,
                      D.ekstre_net, S.hareket_farki(), false};
    l << BakiyeSatiri{QStringLiteral("Dönem sonu — %1  (Velon açılışı + fişlerimiz)").arg(gun(D.bit)), {},
                      S.beklenen_kapanis(), D.ekstre_kapanis, S.kapanis_farki(), false};
    if (const std::optional<double> vk = S.velon_kapanis()) {
        // Velon's closing still equals its opening although our vouchers have a net amount:
        // opening 1000, closing 1000, vouchers 250. If the vouchers net to nothing the two cases
        // cannot be told apart, and the ordinary label is used.
        const bool yuklenmemis = std::abs(*vk - S.velon_acilis) < bk::TOLERANS && std::abs(S.fis_net) >= bk::TOLERANS;
        const QString ad = yuklenmemis
                               ? QStringLiteral("Velon'da şu an — bu dönemin fişleri henüz Velon'a YÜKLENMEMİŞ (yükleyince fark kapanır)")
                               : QStringLiteral("Velon'da şu an %1 bakiyesi (yüklenmiş fişlerle)").arg(gun(D.bit));
        // This difference is worked out here, not by the core, hence the rounding. In the example
        // above it is 1000 - 1250 = -250; the final true marks the row so that it is coloured as a
        // warning, not an error.
        l << BakiyeSatiri{ad, VELON_SIMDI_IPUCU, *vk, D.ekstre_kapanis, iki_hane(*vk - D.ekstre_kapanis), true};
    }
    // The table cuts long labels to one line, so a row without its own tooltip repeats its label
    // there.
    for (BakiyeSatiri& s : l)
        if (s.ipucu.isEmpty()) s.ipucu = s.etiket;
    return l;
}

QString bakiye_fark_rengi(double fark, bool velon_satiri, bool donem_tutuyor) {
    // A difference strictly below the tolerance counts as none, whatever its sign. A larger one is
    // an error only on an ordinary row of a period that does not match: -250 on the Velon row is a
    // warning, on the closing row of such a period an error.
    if (std::abs(fark) < bk::TOLERANS) return QString::fromLatin1(b::RENK_OK);
    return QString::fromLatin1(velon_satiri || donem_tutuyor ? b::RENK_UYARI : b::RENK_HATA);
}

// ---- The box ----

QWidget* EkranSonuc::_bakiye_kutusu_kur() {
    // Created without a parent and returned, so the caller has to place it in a layout or give it
    // an owner.
    bakiye_kutusu = new QFrame;
    bakiye_kutusu->setObjectName(QStringLiteral("bakiyeKutusu"));
    bakiye_kutusu->setStyleSheet(
        QStringLiteral("QFrame#bakiyeKutusu { border:1px solid rgba(12,39,64,0.18);border-radius:8px; }"));
    // Vertically the size hint is the lower limit, so a crowded panel cannot squeeze the band or
    // the table.
    bakiye_kutusu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* d = new QVBoxLayout(bakiye_kutusu);
    d->setContentsMargins(10, 8, 10, 8);
    d->setSpacing(6);

    // 1. Head.
    auto* bas = new QLabel(BAKIYE_BASLIK, bakiye_kutusu);
    bas->setFont(b::kalin(10));
    bakiye_sarar(bas);
    d->addWidget(bas);

    // 2. Period row: it wraps instead of raising the panel's minimum width.
    auto* aylar = new QWidget;
    auto* ds = new QHBoxLayout(aylar);
    ds->setContentsMargins(0, 0, 0, 0);
    ds->setSpacing(6);
    bakiye_bas_ay = new QComboBox(aylar);
    bakiye_bas_ay->setObjectName(QStringLiteral("bakiye_bas_ay"));
    bakiye_bas_ay->setToolTip(QStringLiteral("Başlangıç ayı — Velon'daki bakiye bu ayın 1'inden BİR GÜN ÖNCEsine bakılır"));
    _kutu_daralt(bakiye_bas_ay, 12);
    ds->addWidget(bakiye_bas_ay);
    ds->addWidget(new QLabel(QStringLiteral("–"), aylar));
    bakiye_bit_ay = new QComboBox(aylar);
    bakiye_bit_ay->setObjectName(QStringLiteral("bakiye_bit_ay"));
    bakiye_bit_ay->setToolTip(QStringLiteral("Bitiş ayı — ekstrenin bu ayın son günündeki bakiyesiyle karşılaştırılır"));
    _kutu_daralt(bakiye_bit_ay, 12);
    ds->addWidget(bakiye_bit_ay);
    ds->addSpacing(6);
    dugme_bakiye_velon = new QPushButton(QStringLiteral("Mutabakat Yap"));
    dugme_bakiye_velon->setObjectName(QStringLiteral("birincil"));
    dugme_bakiye_velon->setToolTip(QStringLiteral(
        "Velon'dan bu hesabın muavinini (yıl başı → dönem sonu) indirir, devreden bakiyeyi okur, fişlerimizi ekler ve "
        "ekstreyle karşılaştırır. SALT OKUMA — Velon'da hiçbir şey değişmez."));
    dugme_bakiye_elle = new QPushButton(QStringLiteral("Bakiyeyi elle gir…"));
    dugme_bakiye_elle->setFlat(true);
    dugme_bakiye_elle->setToolTip(QStringLiteral("Velon'a bağlanmadan: Velon'daki devreden bakiyeyi kendiniz yazın."));
    auto* donem_satiri = new b::SaranDugmeler({new QLabel(QStringLiteral("Kontrol edilecek dönem:")), aylar, dugme_bakiye_velon, dugme_bakiye_elle, b::soru_balonu(BAKIYE_YARDIM)},
                                              bakiye_kutusu, false, true);
    d->addWidget(donem_satiri);

    // 3. Period line.
    bakiye_donem = new QLabel(bakiye_kutusu);
    bakiye_donem->setObjectName(QStringLiteral("altbaslik"));
    bakiye_sarar(bakiye_donem);
    d->addWidget(bakiye_donem);

    // 4. Manual row, wrapping like the period row.
    bakiye_etiket = new QLabel(QStringLiteral("Velon'daki devreden bakiye:"));
    bakiye_velon_kutu = new QLineEdit;
    bakiye_velon_kutu->setObjectName(QStringLiteral("bakiye_velon_kutu"));
    bakiye_velon_kutu->setPlaceholderText(QStringLiteral("ör. 125.430,50"));
    bakiye_velon_kutu->setToolTip(QStringLiteral(
        "Velon'da bu banka hesabının (102) DÖNEM BAŞINDAN BİR GÜN ÖNCEKİ bakiyesi. Borç bakiyesi artı, alacak bakiyesi eksi "
        "yazılır. 'Mutabakat Yap' bunu muavinden kendisi okur."));
    bakiye_velon_kutu->setMinimumWidth(130);
    bakiye_velon_kutu->setMaximumWidth(180);
    dugme_bakiye_karsilastir = new QPushButton(QStringLiteral("Karşılaştır"));
    dugme_bakiye_karsilastir->setToolTip(QStringLiteral("Kutudaki Velon bakiyesiyle kontrol eder (Velon'a bağlanmaz)."));
    bakiye_elle_satiri = new b::SaranDugmeler({bakiye_etiket, bakiye_velon_kutu, dugme_bakiye_karsilastir}, bakiye_kutusu,
                                              false, true);
    bakiye_elle_satiri->setObjectName(QStringLiteral("bakiye_elle_satiri"));
    // Stays hidden until the user asks for it, Velon fails, or a stored check turns out to have
    // been typed by hand.
    bakiye_elle_satiri->hide();
    d->addWidget(bakiye_elle_satiri);

    // 5. Band.
    bakiye_bant = new QLabel(bakiye_kutusu);
    bakiye_bant->setObjectName(QStringLiteral("bakiye_bant"));
    bakiye_sarar(bakiye_bant);
    bakiye_bant->hide();
    d->addWidget(bakiye_bant);

    // 6. Comparison table.
    tablo_bakiye = _tablo({QString(), QStringLiteral("Velon + Fişlerimiz"), QStringLiteral("Ekstre"), QStringLiteral("Fark")},
                          {1, 2, 3}, bakiye_kutusu);
    tablo_bakiye->setObjectName(QStringLiteral("tablo_bakiye"));
    // Its fixed height counts in the box (an ignored height would be taken as none).
    tablo_bakiye->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The rows have a fixed order and are filled by index; with sorting on, a row could move
    // between two setItem calls.
    tablo_bakiye->setSortingEnabled(false);
    tablo_bakiye->setSelectionMode(QAbstractItemView::NoSelection);
    tablo_bakiye->setFocusPolicy(Qt::NoFocus);
    tablo_bakiye->setWordWrap(false);  // one line a row; a cut label keeps its whole text as tooltip
    // No scroll bars are needed vertically, because _bakiye_tablo_boyu makes the table as tall as
    // its rows.
    tablo_bakiye->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tablo_bakiye->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* bb = tablo_bakiye->horizontalHeader();
    bb->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) bb->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tablo_bakiye->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tablo_bakiye->hide();
    _boyu_izle(tablo_bakiye, [this] { _bakiye_tablo_boyu(); });
    d->addWidget(tablo_bakiye);

    // 7. Warnings.
    bakiye_uyari = new QLabel(bakiye_kutusu);
    bakiye_uyari->setObjectName(QStringLiteral("bakiye_uyari"));
    bakiye_sarar(bakiye_uyari);
    bakiye_uyari->setStyleSheet(UYARI_STILI.arg(QString::fromLatin1(b::RENK_UYARI)));
    bakiye_uyari->hide();
    d->addWidget(bakiye_uyari);

    connect(bakiye_bas_ay, &QComboBox::currentIndexChanged, this, [this] { _bakiye_ay_degisti(); });
    connect(bakiye_bit_ay, &QComboBox::currentIndexChanged, this, [this] { _bakiye_ay_degisti(); });
    connect(dugme_bakiye_velon, &QPushButton::clicked, this, &EkranSonuc::_bakiye_velon_tiklandi);
    connect(dugme_bakiye_elle, &QPushButton::clicked, this, &EkranSonuc::_bakiye_elle_tiklandi);
    // The button and the Enter key share this. The text goes to the core as typed, and a value it
    // rejects by throwing ends up in the red band.
    const auto karsilastir = [this] { bakiye_kontrol_et(bakiye_velon_kutu->text(), bk::KAYNAK_ELLE); };
    connect(dugme_bakiye_karsilastir, &QPushButton::clicked, this, karsilastir);
    connect(bakiye_velon_kutu, &QLineEdit::returnPressed, this, karsilastir);
    return bakiye_kutusu;
}

// ---- Account, months, period ----

std::optional<std::pair<QString, QString>> EkranSonuc::_bakiye_hesap() const {
    // Without a result or a company there is no account, and callers treat nullopt as "do
    // nothing".
    if (!sonuc || sonuc->firma.isEmpty()) return std::nullopt;
    return std::make_pair(sonuc->firma, _ekstre_kural_yolu());
}

std::pair<QString, QString> EkranSonuc::bakiye_aylari() const {
    // Reads the item data, the month key, not the month name on display. Boxes without items give
    // two empty strings.
    return {bakiye_bas_ay->currentData().toString(), bakiye_bit_ay->currentData().toString()};
}

std::optional<bk::Donem> EkranSonuc::_bakiye_donem() {
    const auto hesap = _bakiye_hesap();
    if (!hesap) return std::nullopt;
    // The boxes count only once they have been filled for this very account. Otherwise the
    // previous account's months would be used; two empty strings leave the choice to bk::donem.
    const auto [bas, bit] = _bakiye_dolu == hesap ? bakiye_aylari() : std::pair<QString, QString>{};
    double zaman = 0;
    try {
        // The time of the last input is part of the key, so changed files make the period be read
        // again.
        zaman = cekirdek::firma::son_girdi_zamani(hesap->first, hesap->second);
    } catch (...) {
        // An unreadable time does not stop the check; 0 simply takes its place in the key.
        zaman = 0;
    }
    // The fixed six decimals matter: the default format keeps six significant digits, and
    // 1700000001 and 1700000002 would both become "1.7e+09", hiding the change.
    const QStringList anahtar{hesap->first, hesap->second, QString::number(zaman, 'f', 6), bas, bit};
    if (_bakiye_donem_kaydi && anahtar == _bakiye_anahtar) return _bakiye_donem_kaydi;
    try {
        b::bekleme_imleci imlec;
        bk::Donem D = bk::donem(hesap->first, hesap->second, bas, bit);
        // Key and period are stored together and only after bk::donem has succeeded, so a failure
        // leaves the earlier pair matching.
        _bakiye_anahtar = anahtar;
        _bakiye_donem_kaydi = D;
        return D;
    } catch (...) {
        // The failure is told in the period line; callers need only stop on nullopt.
        bakiye_donem->setText(QStringLiteral("Dönem okunamadı: %1").arg(cekirdek::hata_metni::kullanici_cumlesi()));
        return std::nullopt;
    }
}

void EkranSonuc::_bakiye_tazele() {
    const auto hesap = _bakiye_hesap();
    // 1.
    for (QWidget* w : QList<QWidget*>{bakiye_velon_kutu, dugme_bakiye_karsilastir, dugme_bakiye_velon, dugme_bakiye_elle,
                                      bakiye_bas_ay, bakiye_bit_ay})
        w->setEnabled(bool(hesap));
    if (!hesap) {
        bakiye_donem->setText(HESAP_YOK);
        return;
    }
    // 2. The month boxes, once per account.
    if (_bakiye_dolu != hesap) {
        // At this point the boxes do not belong to the account yet, so this call passes no months.
        // It supplies the list of months and the fallback for the selection.
        const std::optional<bk::Donem> V = _bakiye_donem();
        if (!V) return;
        // Order of preference for the selection: months of the vouchers produced here, then those
        // of the stored check, then the core's own.
        QString bas = V->bas_ay(), bit = V->bit_ay();
        std::optional<std::pair<QString, QString>> fis;
        try {
            fis = bk::fis_aylari(hesap->first, *V);
        } catch (...) {
            // A failed look-up counts as "no vouchers", so the stored check still gets its turn.
            fis.reset();
        }
        if (fis) {
            bas = fis->first;
            bit = fis->second;
        } else {
            const altyapi::Json kayit = bk::oku(hesap->first, V->hesap_kodu);
            // Seven characters turn yyyy-MM-dd into yyyy-MM, the form of the month keys searched
            // for below.
            const QString kb = json_metni(kayit, "bas").left(7), kt = json_metni(kayit, "bit").left(7);
            if (!kb.isEmpty() || !kt.isEmpty()) {
                if (!kb.isEmpty()) bas = kb;
                if (!kt.isEmpty()) bit = kt;
            }
        }
        // Together with the signal blockers, this keeps _bakiye_ay_degisti from clearing the box
        // and calling back here with one list filled and the other not.
        _bakiye_dolduruluyor = true;
        for (const auto& [kutu, secili] : {std::pair{bakiye_bas_ay, bas}, std::pair{bakiye_bit_ay, bit}}) {
            const QSignalBlocker sus(kutu);
            kutu->clear();
            for (const QString& ay : V->aylar) kutu->addItem(bk::ay_adi(ay), ay);
            const int i = kutu->findData(secili);
            // A month that is not in the list falls back to the first entry.
            kutu->setCurrentIndex(i >= 0 ? i : 0);
        }
        _bakiye_dolduruluyor = false;
        // Set only after both boxes are filled, because from here on _bakiye_donem trusts their
        // months.
        _bakiye_dolu = hesap;
    }
    // 3.
    const std::optional<bk::Donem> D = _bakiye_donem();
    if (!D) return;
    // 4.
    bakiye_etiket->setText(QStringLiteral("Velon'daki %1 devreden bakiyesi:").arg(gun(D->onceki_gun())));
    // The label's new text may have another width, so the row has to be wrapped again.
    bakiye_elle_satiri->yeniden_diz();
    bakiye_donem->setText(bakiye_donem_metni(*D));
    // 5.
    if (bakiye_sonucu && bakiye_sonucu->donem.hesap_kodu == D->hesap_kodu && bakiye_sonucu->donem.bas == D->bas &&
        bakiye_sonucu->donem.bit == D->bit)
        return;
    // 6. The stored check of the same period, compared again with today's files.
    const altyapi::Json kayit = bk::oku(hesap->first, D->hesap_kodu);
    // Both dates must match exactly: a check stored for March is not replayed while March to April
    // is selected.
    if (json_metni(kayit, "bas") != iso(D->bas) || json_metni(kayit, "bit") != iso(D->bit)) return;
    const std::optional<double> acilis = json_sayisi(kayit, "velon_acilis");
    // A stored opening of 0 passes; only a missing or non-numeric one ends here.
    if (!acilis) return;
    // A record that does not name its source is treated as typed by hand.
    const QString kaynak = json_metni(kayit, "kaynak").isEmpty() ? bk::KAYNAK_ELLE : json_metni(kayit, "kaynak");
    bakiye_velon_kutu->setText(b::para(*acilis));
    if (kaynak == bk::KAYNAK_ELLE) bakiye_elle_satiri->show();
    // The final false keeps a replay from being written back to the store.
    bakiye_kontrol_et(*acilis, kaynak, json_sayisi(kayit, "velon_donem_net"), json_metni(kayit, "velon_tarih"), false);
}

void EkranSonuc::_bakiye_ay_degisti() {
    if (_bakiye_dolduruluyor) return;
    const auto [bas, bit] = bakiye_aylari();
    // Keys of the form yyyy-MM sort as text in calendar order. Choosing May as the start while the
    // end is March moves the end to May, and an end chosen before the start jumps back to it. The
    // blocker keeps that correction from running this slot a second time.
    if (!bas.isEmpty() && !bit.isEmpty() && bit < bas) {
        const QSignalBlocker sus(bakiye_bit_ay);
        const int i = bakiye_bit_ay->findData(bas);
        if (i >= 0) bakiye_bit_ay->setCurrentIndex(i);
    }
    // Needed even when the period ends up unchanged: with March to March selected, choosing
    // February as the end is corrected to March. _bakiye_tazele would then find the old result and
    // return early, leaving the band and table hidden.
    bakiye_sonucu.reset();
    bakiye_bant->hide();
    tablo_bakiye->hide();
    bakiye_uyari->hide();
    bakiye_velon_kutu->clear();
    _bakiye_tazele();
}

// ---- Velon, manual entry, failure ----

void EkranSonuc::_bakiye_velon_tiklandi() {
    const auto hesap = _bakiye_hesap();
    if (!hesap) return;
    // Written before the signal: a directly connected receiver may report a failure during the
    // emit, and this text would otherwise cover it.
    _bakiye_bant_yaz(BEKLENIYOR, QStringLiteral("sari"));
    Q_EMIT bakiye_velon_istendi(hesap->first, hesap->second);
}

void EkranSonuc::_bakiye_elle_tiklandi() {
    // isHidden looks at the row's own state; isVisible would also be false while the surrounding
    // tab is not shown.
    if (bakiye_elle_satiri->isHidden()) {
        bakiye_elle_satiri->show();
        bakiye_velon_kutu->setFocus();
    } else {
        bakiye_elle_satiri->hide();
    }
}

void EkranSonuc::bakiye_velon_bitti(const QString& hata) {
    // An empty text means no failure, and the band is left as it is. A failure also opens the
    // manual row, so that the user can go on without Velon.
    if (hata.isEmpty()) return;
    _bakiye_bant_yaz(hata, QStringLiteral("kirmizi"));
    bakiye_elle_satiri->show();
}

// ---- The check ----

std::optional<bk::Sonuc> EkranSonuc::bakiye_kontrol_et(const bk::AcilisGirdisi& velon_acilis, const QString& kaynak,
                                                        std::optional<double> velon_donem_net, const QString& velon_tarih,
                                                        bool kaydet) {
    // Takes the opening as text or as a number, has the core compare it for the selected months,
    // then optionally stores, remembers and shows the result. Returns nullopt without an account
    // or when the core throws.
    const auto hesap = _bakiye_hesap();
    if (!hesap) return std::nullopt;
    const auto [bas, bit] = bakiye_aylari();
    std::optional<bk::Sonuc> S;
    try {
        b::bekleme_imleci imlec;
        S = bk::kontrol(hesap->first, hesap->second, velon_acilis, kaynak, velon_donem_net, velon_tarih, bas, bit);
    } catch (...) {
        _bakiye_bant_yaz(cekirdek::hata_metni::kullanici_cumlesi(), QStringLiteral("kirmizi"));
        // The table and warnings of an earlier check must not stand under the error message.
        tablo_bakiye->hide();
        bakiye_uyari->hide();
        return std::nullopt;
    }
    if (kaydet) bk::kaydet(hesap->first, *S);
    bakiye_sonucu = S;
    // Shows the opening the core actually used, whether it was typed, stored or supplied by
    // another caller.
    bakiye_velon_kutu->setText(b::para(S->velon_acilis));
    _bakiye_goster(*S);
    return S;
}

void EkranSonuc::_bakiye_goster(const bk::Sonuc& S) {
    const QString durum = S.durum();
    // A full match is green and a match of the period alone is yellow, both with a tick; another
    // status is red with a cross.
    const bool olumlu = durum == bk::TUTUYOR || durum == bk::DONEM_TUTUYOR;
    _bakiye_bant_yaz((olumlu ? QStringLiteral("✔ ") : QStringLiteral("✕ ")) + S.ozet(),
                     durum == bk::TUTUYOR ? QStringLiteral("yesil")
                     : durum == bk::DONEM_TUTUYOR ? QStringLiteral("sari")
                                                  : QStringLiteral("kirmizi"));

    const QList<BakiyeSatiri> satirlar = bakiye_satirlari(S);
    const bool donem_tutuyor = S.donem_tutuyor();
    // Going through zero deletes the old items, so no cell or tooltip survives from the previous
    // result. The table owns the new items once setItem has taken them.
    tablo_bakiye->setRowCount(0);
    tablo_bakiye->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const BakiyeSatiri& s = satirlar[r];
        auto* ad = new QTableWidgetItem(s.etiket);
        ad->setToolTip(s.ipucu);
        tablo_bakiye->setItem(r, 0, ad);
        const double degerler[3] = {s.velon, s.ekstre, s.fark};
        for (int c = 0; c < 3; ++c) {
            auto* o = new b::SayisalOge(degerler[c]);
            o->setToolTip(s.ipucu);
            // Only the difference is coloured; c counts the values, so c == 2 is table column 3.
            if (c == 2) o->setForeground(QColor(bakiye_fark_rengi(s.fark, s.velon_satiri, donem_tutuyor)));
            tablo_bakiye->setItem(r, c + 1, o);
        }
    }
    tablo_bakiye->show();
    // Measured last, when the rows and their texts are in place.
    _bakiye_tablo_boyu();

    QStringList u;
    for (const QString& s : S.uyarilar) u << QStringLiteral("• ") + s;
    bakiye_uyari->setText(u.join(u'\n'));
    // Without warnings the label is hidden, or its padded background would show as an empty strip.
    bakiye_uyari->setVisible(!u.isEmpty());
}

void EkranSonuc::_bakiye_tablo_boyu() {
    // The rows' heights are those of the style in use: polished before they are measured.
    tablo_bakiye->ensurePolished();
    tablo_bakiye->horizontalHeader()->ensurePolished();
    tablo_bakiye->resizeRowsToContents();
    // The height is the header plus 4 pixels plus the rows: a header of 26 and three rows of 24
    // give 102. The rows must be resized before they are added up.
    int boy = tablo_bakiye->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < tablo_bakiye->rowCount(); ++r) boy += tablo_bakiye->rowHeight(r);
    tablo_bakiye->setFixedHeight(boy);
}

// "yesil" and "kirmizi" have their own colours; another value, "sari" included, keeps the warning
// colours set at the top. Also makes the band visible.
void EkranSonuc::_bakiye_bant_yaz(const QString& metin, const QString& tur) {
    const char* yazi = b::RENK_UYARI;
    QString zemin = QStringLiteral("rgba(154,103,0,0.12)");
    if (tur == QLatin1String("yesil")) {
        yazi = b::RENK_OK;
        zemin = QStringLiteral("rgba(26,127,55,0.12)");
    } else if (tur == QLatin1String("kirmizi")) {
        yazi = b::RENK_HATA;
        zemin = QStringLiteral("rgba(207,34,46,0.12)");
    }
    bakiye_bant->setStyleSheet(QStringLiteral("color:%1; background:%2; padding:6px 10px; border-radius:6px; font-weight:600;")
                                   .arg(QString::fromLatin1(yazi), zemin));
    bakiye_bant->setText(metin);
    bakiye_bant->show();
}

// Forgets the account, period and result and empties the display. The month boxes keep their
// items, but with _bakiye_dolu cleared they are ignored by _bakiye_donem and filled again at the
// next _bakiye_tazele with an account.
void EkranSonuc::_bakiye_sifirla() {
    _bakiye_anahtar.clear();
    _bakiye_donem_kaydi.reset();
    bakiye_sonucu.reset();
    _bakiye_dolu.reset();
    bakiye_bant->hide();
    tablo_bakiye->hide();
    bakiye_uyari->hide();
    bakiye_velon_kutu->clear();
    bakiye_donem->clear();
    bakiye_elle_satiri->hide();
}

} // namespace arayuz::ekran_sonuc
