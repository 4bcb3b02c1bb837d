// The Z approval window (see diyalog_z_onay.h).
#include "Arayuz/belge/diyalog_z_onay.h"

#include "Altyapi/para.h"
#include "Arayuz/belge/diyalog_z_tanim.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/havuz.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace arayuz::diyalog_z_onay {

namespace z = cekirdek::z_akis;
using altyapi::qs;
using altyapi::ss;

namespace {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::_metin(fis_ortak::_al(j, anahtar)); }

// A missing or unreadable number reads as 0. The loops that look a record up by number rely on 0
// standing for no record, as in the `no != 0` test of the bulk approval.
int no_of(const Json& k) { return int(fis_ortak::_sayi(fis_ortak::_al(k, "no")).value_or(0)); }

// Rates are compared in whole hundredths, so two doubles that differ only by floating-point noise
// still count as one rate and share one row.
bool ayni_oran(double a, double b) { return altyapi::kurus(a) == altyapi::kurus(b); }

// These are the values stored in a record's `tur`, and also the item data of the kind box. The
// screen is read by comparing that data, not the visible label, so the labels can change freely.
const QString AYLIK = QStringLiteral("aylik");
const QString GUNLUK = QStringLiteral("gunluk");

// A button that keeps its natural width while there is room and gives it up before the window
// would grow: it never raises the window's minimum width.
class DarDugme : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Only the width is given up. The height stays that of a normal button, and the size hint is
    // untouched, so the layout still offers the full width while there is room.
    QSize minimumSizeHint() const override { return {0, QPushButton::minimumSizeHint().height()}; }
};

// Empties a row grid before the next record's rows are built. `takeAt(0)` hands the layout item
// over to the caller, hence the `delete`; the widget inside is not owned by the item and has to be
// disposed of separately.
void izgarayi_bosalt(QGridLayout* g) {
    while (QLayoutItem* o = g->takeAt(0)) {
        // Hidden at once so that the rows of the next record never paint over them.
        if (QWidget* w = o->widget()) {
            w->hide();
            // The widget lives on until the event loop gets to it, so a signal or event still
            // under way for it can finish.
            w->deleteLater();
        }
        delete o;
    }
}

} // namespace

namespace {

// The text read with the first format that fits, written in `cikti`; empty when none fits.
QString ilk_uyan(const QString& m, std::initializer_list<const char*> bicimler, const char* cikti) {
    // The whole trimmed text has to match a format and be a real calendar day: "31.02.2024" fits
    // none and gives an empty text. The first match wins, so the order of the list matters if two
    // formats could read the same text.
    const QString t = m.trimmed();
    for (const char* b : bicimler)
        if (const QDate g = QDate::fromString(t, QLatin1String(b)); g.isValid()) return g.toString(QLatin1String(cikti));
    return {};
}

} // namespace

// Turns what was typed into the stored form: "5.3.2024" becomes "2024-03-05". An empty result
// means the text was not understood, and the record then carries an empty date.
QString tarih_oku(const QString& m) {
    return ilk_uyan(m, {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}, "yyyy-MM-dd");
}

// A month without a day is enough here, as QDate fills in the first of the month and the output
// format drops it again: "3.2024" becomes "2024-03".
QString donem_oku(const QString& m) { return ilk_uyan(m, {"MM.yyyy", "M.yyyy", "yyyy-MM", "MM/yyyy", "M/yyyy"}, "yyyy-MM"); }

// Only the first ten characters are read, so a stored date followed by a time still shows as a
// date. Text that is no date is shown unchanged, which lets the user see and correct what the
// record really holds.
QString tarih_goster(const QString& s) {
    const QDate g = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    return g.isValid() ? g.toString(QStringLiteral("dd.MM.yyyy")) : s;
}

QString donem_goster(const QString& s) {
    const QDate g = QDate::fromString(s.left(7), QStringLiteral("yyyy-MM"));
    return g.isValid() ? g.toString(QStringLiteral("MM.yyyy")) : s;
}

// Builds the record from the typed texts alone, without touching a widget. The live check and both
// ways of saving go through it, so what is checked while typing has the same shape as what is
// written. The period stays empty for a daily Z even if the hidden field still holds a text.
Json ekrandaki_kayit(const EkranAlanlari& a) {
    Json k = Json::object();
    k["tur"] = ss(a.aylik ? AYLIK : GUNLUK);
    k["tarih"] = ss(tarih_oku(a.tarih));
    k["donem"] = ss(a.aylik ? donem_oku(a.donem) : QString());
    k["z_no"] = ss(a.z_no.trimmed().left(40));
    Json kdv = Json::array();
    for (const auto& [oran, yazi] : a.kdv) {
        const auto t = altyapi::yazilan_tutar(yazi);
        // Blank, zero and unreadable amounts leave no line. An unreadable one is not lost
        // silently: `yazim_sorunlari` reports it and `_yazilabilir` refuses the save until it is
        // corrected.
        if (!t || altyapi::kurus(*t) == 0) continue;
        // The sign is dropped, so an amount read as -118 is stored as 118. Net and VAT are derived
        // from this rounded gross and the row's rate; the user types neither.
        const double brut = altyapi::yuvarla2(std::abs(*t));
        const auto [net, vergi] = z::kdv_ayristir(brut, oran);
        kdv.push_back(Json{{"oran", altyapi::yuvarla2(oran)}, {"brut", brut}, {"net", net}, {"kdv", vergi}});
    }
    k["kdv"] = kdv;
    Json th = Json::array();
    for (const auto& [tur, yazi] : a.tahsilat) {
        const auto t = altyapi::yazilan_tutar(yazi);
        if (!t || altyapi::kurus(*t) == 0) continue;
        th.push_back(Json{{"tur", ss(tur)}, {"tutar", altyapi::yuvarla2(std::abs(*t))}});
    }
    k["tahsilat"] = th;
    return k;
}

// Lists the texts that cannot be read. In each entry the first number is the VAT row and the
// second the collection row, with -1 for "not this one"; both at -1 point to the date. The indexes
// follow the order of the lists in `a`, which is the order of the rows on screen. Blank fields are
// no slip.
QList<YazimSorunu> yazim_sorunlari(const EkranAlanlari& a) {
    QList<YazimSorunu> l;
    if (!a.tarih.trimmed().isEmpty()) {
        QString sorun;
        if (!altyapi::yazilan_tarih(a.tarih, &sorun)) l.append({-1, -1, sorun});
    }
    for (int i = 0; i < a.kdv.size(); ++i)
        if (const QString& y = a.kdv[i].second; !y.trimmed().isEmpty() && !altyapi::yazilan_tutar(y))
            l.append({i, -1, altyapi::tutar_anlasilamadi(y)});
    for (int i = 0; i < a.tahsilat.size(); ++i)
        if (const QString& y = a.tahsilat[i].second; !y.trimmed().isEmpty() && !altyapi::yazilan_tutar(y))
            l.append({-1, i, altyapi::tutar_anlasilamadi(y)});
    return l;
}

// Sums in whole kuruş, so adding many amounts does not gather floating-point error. A gross of
// 1000 with 600 collected gives a difference of 40000 kuruş and shows 400 left for the bridge
// account.
QString ozet_satiri(const Json& k) {
    altyapi::KurusToplami brut, tahsilat;
    if (const Json& l = fis_ortak::_al(k, "kdv"); l.is_array())
        for (const Json& o : l) brut += fis_ortak::_sayi(fis_ortak::_al(o, "brut")).value_or(0);
    // What counts is that a line exists, not that its amount is above zero. `ozet_satiri` says the
    // whole gross goes to the bridge account only when the list has no line at all and the gross
    // is not zero.
    bool tahsilat_var = false;
    if (const Json& l = fis_ortak::_al(k, "tahsilat"); l.is_array())
        for (const Json& o : l) {
            tahsilat += fis_ortak::_sayi(fis_ortak::_al(o, "tutar")).value_or(0);
            tahsilat_var = true;
        }
    QStringList p{QStringLiteral("Brüt toplam: %1 TL").arg(bicim::para(brut.tl()))};
    if (tahsilat_var) {
        p << QStringLiteral("Tahsilat: %1 TL").arg(bicim::para(tahsilat.tl()));
        // A difference of up to 2 kuruş is taken as rounding: 100,00 against 99,98 shows nothing,
        // 100,00 against 99,97 shows 0,03. Collections above the gross give a negative difference
        // and show no bridge part either.
        if (brut.kurus() - tahsilat.kurus() > 2)
            p << QStringLiteral("Köprü hesaba kalan: %1 TL").arg(bicim::para(double(brut.kurus() - tahsilat.kurus()) / 100.0));
    } else if (brut.kurus() != 0) {
        p << QStringLiteral("Tahsilat kırılımı yok — tamamı KÖPRÜ hesaba borç yazılacak");
    }
    return p.join(QStringLiteral("   ·   "));
}

// Gathers what the user should know about the reading itself: the medium confidence warning, the
// record's note, and those stored problems that speak of a key or of something unreadable. Other
// stored problems are left out, as `_canli_denetim` checks the figures on screen afresh.
QString yz_notu(const Json& k) {
    QStringList p;
    if (metin(k, "guven") == QStringLiteral("orta"))
        p << QStringLiteral("YZ güveni ORTA — fotoğrafla dikkatle karşılaştırın.");
    if (const QString n = metin(k, "notu").trimmed(); !n.isEmpty()) p << n;
    if (const Json& s = fis_ortak::_al(k, "sorunlar"); s.is_array())
        for (const Json& c : s) {
            const QString t = fis_ortak::_metin(c);
            const QString kucuk = t.toLower();
            if (kucuk.contains(QStringLiteral("anahtar")) || kucuk.contains(QStringLiteral("okunamadı"))) p << t;
        }
    return p.join(QStringLiteral(" · "));
}

// `konum` counts from zero, so position 0 of 5 shows as (1/5). The three texts go into one `arg`
// call, which replaces them in a single pass; a firm name holding "%2" is therefore not filled in
// by mistake.
QString pencere_basligi(const QString& firma, int konum, int adet) {
    return QStringLiteral("%1 — Z kaydı onayı  (%2/%3)").arg(firma, QString::number(konum + 1), QString::number(adet));
}

QList<double> satir_oranlari(const QList<double>& bilinen, const Json& kayit) {
    // A record's breakdown and a definition both list their rates under `kdv`.
    return diyalog_z_tanim::bilinen_oranlar(bilinen, kayit);
}

// The known kinds come first in their own order, then the kinds found only in the record, labelled
// with their own key. Those extra rows matter because a save rebuilds the collection list from the
// rows: a kind without a row would vanish from the record.
QList<std::pair<QString, QString>> tahsilat_satirlari(const QList<std::pair<QString, QString>>& turler,
                                                       const Json& kayit) {
    QList<std::pair<QString, QString>> l = turler;
    if (const Json& th = fis_ortak::_al(kayit, "tahsilat"); th.is_array())
        for (const Json& t : th) {
            const QString tur = metin(t, "tur").trimmed();
            // The search runs over the growing list, so an unknown kind that appears twice in the
            // record gets one row.
            if (tur.isEmpty() || std::any_of(l.begin(), l.end(), [&](const auto& p) { return p.first == tur; })) continue;
            l.append({tur, tur});
        }
    return l;
}

// ---- The window ----

ZOnayDiyalogu::ZOnayDiyalogu(const QString& firma, const QList<int>& nolar, QWidget* ust) : QDialog(ust), _firma(firma) {
    // The queue comes first because it also loads the rates and kinds that the rows are built
    // from. The widgets must exist before `_baglantilari_kur` connects them, and all of it before
    // `_goster` fills them.
    _kuyrugu_kur(nolar);

    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(14, 12, 14, 12);
    kok->setSpacing(8);
    auto* govde = new QHBoxLayout;
    govde->setSpacing(12);
    kok->addLayout(govde, 1);

    _foto_alanini_kur(govde);
    _formu_kur(govde);
    _dugmeleri_kur(kok);
    _baglantilari_kur();

    bicim::ekrana_yerlestir(this, QSize(1150, 760));
    _goster();
    // Set only after the first `_goster`. With an empty queue that call must not accept a dialog
    // still under construction; `showEvent` closes it instead.
    _kuruldu = true;
}

// The records to go through, in the order asked, with the known rates and collection kinds.
void ZOnayDiyalogu::_kuyrugu_kur(const QList<int>& nolar) {
    QList<Json> havuz;
    try {
        // If the pool cannot be read, the queue stays empty and the window closes as soon as it is
        // shown.
        havuz = z::kayitlar(_firma);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    // The outer loop runs over the numbers asked for, which keeps their order. A number that is
    // not in the pool is passed over. The queue holds copies, so a later write to the pool has to
    // be repeated on the queue entry.
    for (int no : nolar)
        for (const Json& k : havuz)
            if (no_of(k) == no) {
                _kuyruk << k;
                break;
            }
    // The general rates together with those of the firm's Z definition. They decide which VAT rows
    // are offered and are also handed to `z::dogrula` as the known rates.
    _bilinen = diyalog_z_tanim::bilinen_oranlar(z::genel_oranlar(), z::z_tanim_oku(_firma));
    _turler = z::tahsilat_turleri();
}

// The photo with its zoom buttons, on the left.
void ZOnayDiyalogu::_foto_alanini_kur(QHBoxLayout* govde) {
    // The photo fits its area at first; the zoom buttons (or Ctrl + wheel) enlarge it, and the
    // area scrolls over the enlarged photo.
    auto* foto_kutusu = new QWidget(this);
    auto* fk = new QVBoxLayout(foto_kutusu);
    fk->setContentsMargins(0, 0, 0, 0);
    fk->setSpacing(4);
    auto* yakinlik_satiri = new QHBoxLayout;
    yakinlik_satiri->setSpacing(4);
    _uzak = new QPushButton(QStringLiteral("−"), foto_kutusu);
    _uzak->setToolTip(QStringLiteral("Fotoğrafı küçültür (Ctrl + tekerlek)."));
    _sigdir = new QPushButton(QStringLiteral("Sığdır"), foto_kutusu);
    _sigdir->setToolTip(QStringLiteral("Fotoğrafın tamamını alana sığdırır."));
    _yakin = new QPushButton(QStringLiteral("+"), foto_kutusu);
    _yakin->setToolTip(QStringLiteral("Fotoğrafı büyütür (Ctrl + tekerlek); alan kaydırılarak gezilir."));
    for (QPushButton* d : {_uzak, _sigdir, _yakin}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press the one that has the focus. Turning it off keeps Enter for the approve button.
        d->setAutoDefault(false);
        d->setObjectName(QStringLiteral("kucuk"));
        yakinlik_satiri->addWidget(d);
    }
    yakinlik_satiri->addStretch(1);
    fk->addLayout(yakinlik_satiri);
    _foto_alani = new QScrollArea(foto_kutusu);
    // The label fills the area, so a small photo sits in its centre. Once the scaled photo is
    // larger than the viewport, the label keeps that size and the area scrolls.
    _foto_alani->setWidgetResizable(true);
    _foto_alani->setMinimumSize(280, 320);
    // Its size comes from the window, never from the photo it shows (which is scaled to it).
    _foto_alani->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _foto = new QLabel;
    _foto->setAlignment(Qt::AlignCenter);
    _foto_alani->setWidget(_foto);
    // Wheel and resize events arrive at the viewport, not at the scroll area itself. As a filter,
    // `eventFilter` sees them first and can take Ctrl + wheel before the area scrolls.
    _foto_alani->viewport()->installEventFilter(this);
    fk->addWidget(_foto_alani, 1);
    govde->addWidget(foto_kutusu, 5);
    connect(_uzak, &QPushButton::clicked, this, [this] { _yakinlastir(_yakinlik / 1.25); });
    connect(_yakin, &QPushButton::clicked, this, [this] { _yakinlastir(_yakinlik * 1.25); });
    connect(_sigdir, &QPushButton::clicked, this, [this] { _yakinlastir(1.0); });
}

// The record's fields on the right: kind, number, date or period, the VAT and collection grids and the notes.
void ZOnayDiyalogu::_formu_kur(QHBoxLayout* govde) {
    auto* sag = new QWidget(this);
    auto* sl = new QVBoxLayout(sag);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(6);
    govde->addWidget(sag, 6);

    auto* ust_izgara = new QGridLayout;
    ust_izgara->setHorizontalSpacing(8);
    ust_izgara->setVerticalSpacing(6);
    _tur = new QComboBox(sag);
    // The order of the two items is relied on: `_goster` selects index 1 for monthly and 0 for
    // everything else.
    _tur->addItem(QStringLiteral("Günlük Z"), GUNLUK);
    _tur->addItem(QStringLiteral("Aylık kümülatif Z"), AYLIK);
    _z_no = new QLineEdit(sag);
    _tarih_etiketi = new QLabel(QStringLiteral("Tarih"), sag);
    _tarih = new QLineEdit(sag);
    _tarih->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
    _donem_etiketi = new QLabel(QStringLiteral("Dönem"), sag);
    _donem = new QLineEdit(sag);
    _donem->setPlaceholderText(QStringLiteral("AA.YYYY"));
    ust_izgara->addWidget(new QLabel(QStringLiteral("Tür"), sag), 0, 0);
    ust_izgara->addWidget(_tur, 0, 1);
    ust_izgara->addWidget(new QLabel(QStringLiteral("Z No"), sag), 0, 2);
    ust_izgara->addWidget(_z_no, 0, 3);
    ust_izgara->addWidget(_tarih_etiketi, 1, 0);
    ust_izgara->addWidget(_tarih, 1, 1);
    ust_izgara->addWidget(_donem_etiketi, 1, 2);
    ust_izgara->addWidget(_donem, 1, 3);
    ust_izgara->setColumnStretch(1, 1);
    ust_izgara->setColumnStretch(3, 1);
    sl->addLayout(ust_izgara);

    auto* b1 = new QLabel(QStringLiteral("KDV kırılımı — KDV DAHİL (brüt) tutarlar"), sag);
    b1->setFont(bicim::kalin(10));
    sl->addWidget(b1);
    _kdv_izgara = new QGridLayout;
    _kdv_izgara->setHorizontalSpacing(8);
    _kdv_izgara->setVerticalSpacing(4);
    _kdv_izgara->setColumnStretch(1, 1);
    sl->addLayout(_kdv_izgara);

    auto* b2 = new QLabel(
        QStringLiteral("Tahsilat kırılımı — raporda YOKSA boş bırakın, tamamı köprü hesaba yazılır"), sag);
    b2->setFont(bicim::kalin(10));
    b2->setWordWrap(true);
    sl->addWidget(b2);
    _tahsilat_izgara = new QGridLayout;
    _tahsilat_izgara->setHorizontalSpacing(8);
    _tahsilat_izgara->setVerticalSpacing(4);
    _tahsilat_izgara->setColumnStretch(1, 1);
    sl->addLayout(_tahsilat_izgara);

    _ozet = new QLabel(sag);
    _ozet->setObjectName(QStringLiteral("altbaslik"));
    _ozet->setWordWrap(true);
    _sorunlar = new QLabel(sag);
    _sorunlar->setWordWrap(true);
    _sorunlar->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(bicim::RENK_HATA)));
    _yz_notu = new QLabel(sag);
    _yz_notu->setObjectName(QStringLiteral("altbaslik"));
    _yz_notu->setWordWrap(true);
    // These labels show typed texts, the record's note and other stored texts. As plain text,
    // characters such as "<" appear as they are and are not read as markup.
    for (QLabel* l : {_ozet, _sorunlar, _yz_notu}) {
        l->setTextFormat(Qt::PlainText);
        sl->addWidget(l);
    }
    sl->addStretch(1);
}

// The buttons under both halves.
void ZOnayDiyalogu::_dugmeleri_kur(QVBoxLayout* kok) {
    auto* dugmeler = new QHBoxLayout;
    _sil = new QPushButton(QStringLiteral("Kaydı Sil"), this);
    _sil->setObjectName(QStringLiteral("kucukSil"));
    _sil->setToolTip(QStringLiteral("Bu kaydı havuzdan siler; fotoğrafı başka kayıt kullanmıyorsa o da silinir."));
    _toplu = new DarDugme(this);
    _toplu->setToolTip(QStringLiteral(
        "Bu kayıttan itibaren SORUN İŞARETİ OLMAYAN kayıtların hepsini onaylar. Tutarlılık sorunu bulunanlar "
        "onaylanmaz; onlar listede kalır ve tek tek gözden geçirilir."));
    _atla = new QPushButton(QStringLiteral("Atla"), this);
    _atla->setToolTip(QStringLiteral("Bu kayda dokunmadan sonrakine geç — taslak olarak bekler."));
    _taslak = new QPushButton(QStringLiteral("Taslak Kaydet"), this);
    _taslak->setToolTip(
        QStringLiteral("Değişiklikleri yazar ama ONAYLAMAZ — kayıt fişe girmez, sonra dönersiniz."));
    _onayla = new QPushButton(QStringLiteral("Onayla ve Sonraki"), this);
    _onayla->setObjectName(QStringLiteral("birincil"));
    _onayla->setToolTip(QStringLiteral(
        "Değerleri yazar ve kaydı ONAYLAR — fişe yalnız onaylı kayıtlar girer. Kısayolu: Enter."));
    _uret = new DarDugme(this);
    _uret->setText(QStringLiteral("Onayla ve Velon Fişini Oluştur"));
    _uret->setToolTip(QStringLiteral(
        "Kalan sorunsuz kayıtları onaylar, pencereyi kapatır ve Z raporu hasılat fişini ÜRETİR. Fişe yalnız onaylı "
        "kayıtlar girer."));
    _kapat = new QPushButton(QStringLiteral("Kapat"), this);
    for (QPushButton* d : {_sil, _toplu, _atla, _taslak, _uret, _kapat}) d->setAutoDefault(false);
    // Enter in any of the line edits presses this button, so the user can go through the records
    // from the keyboard.
    _onayla->setDefault(true);
    dugmeler->addWidget(_sil);
    dugmeler->addStretch(1);
    for (QPushButton* d : {_toplu, _atla, _taslak, _onayla, _uret, _kapat}) dugmeler->addWidget(d);
    kok->addLayout(dugmeler);
}

// What the form and the buttons do.
void ZOnayDiyalogu::_baglantilari_kur() {
    connect(_tur, &QComboBox::currentIndexChanged, this, [this] { _tur_degisti(); });
    // The amount fields are not connected here. They are created anew for each record and
    // connected where their rows are built.
    for (QLineEdit* a : {_tarih, _donem}) connect(a, &QLineEdit::textChanged, this, [this] { _canli_denetim(); });
    connect(_onayla, &QPushButton::clicked, this, [this] { _kaydet(true); });
    connect(_taslak, &QPushButton::clicked, this, [this] { _kaydet(false); });
    connect(_atla, &QPushButton::clicked, this, [this] { _atla_tikla(); });
    // Both bulk buttons take the same path; the flag decides whether production is asked for and
    // whether the window stays open for the records that were skipped.
    connect(_toplu, &QPushButton::clicked, this, [this] { _toplu_onay(false); });
    connect(_uret, &QPushButton::clicked, this, [this] { _toplu_onay(true); });
    connect(_sil, &QPushButton::clicked, this, [this] { _sil_tikla(); });
    // Closing does not undo what was already saved. `degisti` and `onaylanan` keep their values
    // and stay readable after the window is closed.
    connect(_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- The photo ----

void ZOnayDiyalogu::_fotoyu_olcekle() {
    if (_resim.isNull()) return;
    // At 1.0 the whole photo fits the area (never enlarged past its own size); each step
    // scales that fit.
    const QSize alan = _foto_alani->viewport()->size();
    // The area is taken as at least 1 × 1, so a viewport without a size yet cannot give an empty
    // target. A photo of 2000 × 3000 in an area of 400 × 500 fits as 333 × 500; at zoom 1.25 that
    // becomes 416 × 625.
    QSize sigan = _resim.size().scaled(alan.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    if (sigan.width() > _resim.width()) sigan = _resim.size();
    const QSize hedef = (QSizeF(sigan) * _yakinlik).toSize().expandedTo(QSize(1, 1));
    if (!_foto->pixmap().isNull() && _foto->pixmap().size() == hedef) return;
    // `hedef` keeps the photo's proportions already; scaling to it exactly fills the fit.
    _foto->setPixmap(_resim.scaled(hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Eight steps up from the fit give about 5.96 and the ninth stops at 6.0. Stepping down ends at
// exactly 1.0, the value `eventFilter` compares with to tell whether the photo is fitted.
void ZOnayDiyalogu::_yakinlastir(double oran) {
    _yakinlik = std::clamp(oran, 1.0, 6.0);
    _fotoyu_olcekle();
}

bool ZOnayDiyalogu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _foto_alani->viewport()) {
        // Only a fitted photo follows the window's size. An enlarged one keeps its size, so the
        // part being read does not change scale when the window is resized.
        if (olay->type() == QEvent::Resize && _yakinlik == 1.0) _fotoyu_olcekle();
        if (olay->type() == QEvent::Wheel && !_resim.isNull()) {
            auto* t = static_cast<QWheelEvent*>(olay);
            if (t->modifiers() & Qt::ControlModifier) {
                const int adim = t->angleDelta().y();
                if (adim != 0) _yakinlastir(adim > 0 ? _yakinlik * 1.25 : _yakinlik / 1.25);
                // Ctrl + wheel is consumed even when there is no vertical movement, otherwise the
                // area would scroll as well. A wheel turn without Ctrl goes on to the scroll area.
                return true;
            }
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void ZOnayDiyalogu::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // An empty queue has nothing to show: the window closes as soon as it opens.
    if (_konum >= _kuyruk.size()) QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

// Rebuilds the VAT rows for one record. Row number, position in `_kdv_alanlari` and the index in a
// `YazimSorunu` are the same number, so the three must stay in step.
void ZOnayDiyalogu::oran_satirlarini_kur(const Json& kayit) {
    izgarayi_bosalt(_kdv_izgara);
    // The old fields are already due for deletion, so their pointers must leave the list before
    // anything reads the screen again.
    _kdv_alanlari.clear();
    const Json& kdv = fis_ortak::_al(kayit, "kdv");
    for (double oran : satir_oranlari(_bilinen, kayit)) {
        // A record may list one rate more than once; the lines are added up into one field. Two
        // lines of 100 and 50 show as 150, and a save then writes them as a single line.
        altyapi::KurusToplami brut;
        if (kdv.is_array())
            for (const Json& c : kdv)
                if (const auto o = fis_ortak::_sayi(fis_ortak::_al(c, "oran")); o && ayni_oran(*o, oran))
                    brut += fis_ortak::_sayi(fis_ortak::_al(c, "brut")).value_or(0);
        // The text is given at construction, before `textChanged` is connected, so filling the
        // rows does not start the live check while only some of them exist. A zero sum leaves the
        // field blank.
        auto* alan = new QLineEdit(brut.kurus() != 0 ? bicim::para(brut.tl()) : QString(), this);
        alan->setPlaceholderText(QStringLiteral("boş = bu oranda satış yok"));
        const int r = int(_kdv_alanlari.size());
        auto* etiket = new QLabel(z::oran_metni(oran), this);
        _kdv_izgara->addWidget(etiket, r, 0);
        _kdv_izgara->addWidget(alan, r, 1);
        // A child added to a window already on screen starts hidden. Showing it here makes the new
        // row appear together with the rest of the record.
        etiket->show();
        alan->show();
        connect(alan, &QLineEdit::textChanged, this, [this] { _canli_denetim(); });
        _kdv_alanlari.append({oran, alan});
    }
}

// Works like the VAT rows, with the trimmed kind as the key: lines of the same kind are added up
// into one field.
void ZOnayDiyalogu::tahsilat_satirlarini_kur(const Json& kayit) {
    izgarayi_bosalt(_tahsilat_izgara);
    _tahsilat_alanlari.clear();
    const Json& th = fis_ortak::_al(kayit, "tahsilat");
    for (const auto& [tur, etiket] : tahsilat_satirlari(_turler, kayit)) {
        altyapi::KurusToplami tutar;
        if (th.is_array())
            for (const Json& t : th)
                if (metin(t, "tur").trimmed() == tur) tutar += fis_ortak::_sayi(fis_ortak::_al(t, "tutar")).value_or(0);
        auto* alan = new QLineEdit(tutar.kurus() != 0 ? bicim::para(tutar.tl()) : QString(), this);
        const int r = int(_tahsilat_alanlari.size());
        auto* yazi = new QLabel(etiket.isEmpty() ? tur : etiket, this);
        _tahsilat_izgara->addWidget(yazi, r, 0);
        _tahsilat_izgara->addWidget(alan, r, 1);
        yazi->show();
        alan->show();
        connect(alan, &QLineEdit::textChanged, this, [this] { _canli_denetim(); });
        _tahsilat_alanlari.append({tur, alan});
    }
}

// Shows the record at `_konum`. Callers move the position or change the queue first and then call
// this; a position past the end finishes the window.
void ZOnayDiyalogu::_goster() {
    if (_konum >= _kuyruk.size()) {
        if (_kuruldu) accept();
        return;
    }
    const Json& k = _kuyruk[_konum];
    setWindowTitle(pencere_basligi(_firma, _konum, int(_kuyruk.size())));

    const QString yol = z::gorsel_yolu(_firma, k);
    QPixmap resim;
    if (!yol.isEmpty()) resim.load(yol);
    _resim = resim;
    _yakinlik = 1.0;
    if (!resim.isNull()) {
        _foto->setWordWrap(false);
        _foto->setToolTip(yol);
        _fotoyu_olcekle();
    } else {
        _foto->setPixmap({});
        _foto->setWordWrap(true);
        _foto->setText(FOTO_YOK);
        _foto->setToolTip({});
    }
    for (QPushButton* d : {_uzak, _sigdir, _yakin}) d->setEnabled(!resim.isNull());

    {
        // Without the blockers, filling these fields would run the live check with the new kind
        // and date over the previous record's amount rows. The check runs once at the end, through
        // `_tur_degisti`.
        const QSignalBlocker b1(_tur), b2(_tarih), b3(_donem);
        _tur->setCurrentIndex(metin(k, "tur") == AYLIK ? 1 : 0);
        _z_no->setText(metin(k, "z_no"));
        _tarih->setText(tarih_goster(metin(k, "tarih")));
        // The date field is reused from record to record, so a mark left by the previous one has
        // to be removed here. The amount fields are new and carry none.
        yazilan_alan::isaretle(_tarih, {});
        _donem->setText(donem_goster(metin(k, "donem")));
    }
    oran_satirlarini_kur(k);
    tahsilat_satirlarini_kur(k);
    _yz_notu->setText(yz_notu(k));
    _onayla->setText(metin(k, "durum") == z::ONAYLI ? QStringLiteral("Onayı Güncelle")
                                                    : QStringLiteral("Onayla ve Sonraki"));
    // The current record is included: with five records and `_konum` at 2, three are left. On the
    // last one the bulk button is hidden, as there is nothing further to approve in bulk.
    const int kalan = int(_kuyruk.size()) - _konum;
    _toplu->setText(QStringLiteral("Tümünü Onayla (%1)").arg(kalan));
    _toplu->setVisible(kalan > 1);
    // Called directly because the blocked signal would not arrive, and because the index may not
    // have changed at all. It sets the period's visibility and runs the live check on the finished
    // rows.
    _tur_degisti();
    // The rows of this record are laid out now, so the window never shows the previous ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Copies the widgets' texts into a plain structure for the functions above that work without a
// window. The amounts are appended in row order, which is what makes the indexes from
// `yazim_sorunlari` valid for the field lists.
EkranAlanlari ZOnayDiyalogu::_ekran_alanlari() const {
    EkranAlanlari a;
    a.aylik = _tur->currentData().toString() == AYLIK;
    a.z_no = _z_no->text();
    a.tarih = _tarih->text();
    a.donem = _donem->text();
    for (const auto& [oran, alan] : _kdv_alanlari) a.kdv.append({oran, alan->text()});
    for (const auto& [tur, alan] : _tahsilat_alanlari) a.tahsilat.append({tur, alan->text()});
    return a;
}

Json ZOnayDiyalogu::_ekrandaki() const { return ekrandaki_kayit(_ekran_alanlari()); }

// Marks the fields that cannot be read and returns their sentences; a non-empty result stops a
// save. It runs on a save attempt, while typing only updates the text below the form.
QStringList ZOnayDiyalogu::_yazim_denetimi() {
    QStringList cumleler;
    std::map<QLineEdit*, QString> isaret;
    // Indexing the map creates an entry with an empty sentence. Every checked field starts that
    // way, so a field corrected since the last attempt loses its mark in the final loop.
    isaret[_tarih];
    for (const auto& [oran, alan] : _kdv_alanlari) isaret[alan];
    for (const auto& [tur, alan] : _tahsilat_alanlari) isaret[alan];
    for (const YazimSorunu& s : yazim_sorunlari(_ekran_alanlari())) {
        QLineEdit* alan = s.kdv >= 0 ? _kdv_alanlari[s.kdv].second : s.tahsilat >= 0 ? _tahsilat_alanlari[s.tahsilat].second : _tarih;
        isaret[alan] = s.cumle;
        cumleler << QStringLiteral("⚠ ") + s.cumle;
    }
    for (const auto& [alan, cumle] : isaret) yazilan_alan::isaretle(alan, cumle);
    return cumleler;
}

// Hiding the period keeps its text, so switching to daily and back does not lose what was typed.
// The check comes last because the kind decides whether the period belongs to the record.
void ZOnayDiyalogu::_tur_degisti() {
    const bool aylik = _tur->currentData().toString() == AYLIK;
    _donem_etiketi->setVisible(aylik);
    _donem->setVisible(aylik);
    _tarih_etiketi->setText(aylik ? QStringLiteral("Bitiş tarihi") : QStringLiteral("Tarih"));
    _canli_denetim();
}

// Runs on each change of the fields and writes nothing to the pool. Texts that cannot be read come
// first, then the problems of the record built from the readable ones.
void ZOnayDiyalogu::_canli_denetim() {
    const Json k = _ekrandaki();
    _ozet->setText(ozet_satiri(k));
    QStringList satirlar;
    for (const YazimSorunu& s : yazim_sorunlari(_ekran_alanlari())) satirlar << QStringLiteral("⚠ ") + s.cumle;
    for (const QString& s : z::dogrula(k, _bilinen)) satirlar << QStringLiteral("⚠ ") + s;
    _sorunlar->setText(satirlar.join(u'\n'));
}

// An exception and a refused update both come back as false, so the callers need a single failure
// path.
bool ZOnayDiyalogu::yaz(int no, const Json& alanlar) {
    try {
        return z::kayit_guncelle(_firma, no, alanlar);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
        return false;
    }
}

namespace {

// The fields a save writes: the record on screen, its problems, the state; the printed totals
// take no further part in the checks.
Json kayit_alanlari(const Json& ekrandaki, const QStringList& sorunlar, const QString& durum) {
    Json a = ekrandaki;
    Json s = Json::array();
    for (const QString& t : sorunlar) s.push_back(ss(t));
    a["sorunlar"] = s;
    a["durum"] = ss(durum);
    // Set to null rather than left out: `uzerine_yaz` changes only the keys it is given, so a
    // missing key would leave the old totals in the record.
    a["toplam"] = nullptr;
    a["topkdv"] = nullptr;
    return a;
}

// Keys that are not in `alanlar`, such as `no` or `guven`, keep their values. Arrays are replaced
// whole, so a line removed on screen does not survive in `kdv` or `tahsilat`.
void uzerine_yaz(Json& kayit, const Json& alanlar) {
    for (auto it = alanlar.begin(); it != alanlar.end(); ++it) kayit[it.key()] = it.value();
}

} // namespace

QStringList ZOnayDiyalogu::_ekrandakinin_sorunlari(const Json& ekran) const {
    // Checked as it will stand in the pool: the record with the screen's fields laid over it.
    Json denenecek = _kuyruk[_konum];
    // Works on a copy, so the queue entry stays as it was if the write fails later. State and
    // problem list go in empty; the result of this check is what the caller then stores as the
    // problems.
    uzerine_yaz(denenecek, kayit_alanlari(ekran, {}, {}));
    return z::dogrula(denenecek, _bilinen);
}

// The gate in front of both ways of saving. It also refuses when the position is past the end,
// which is the case while a window with an empty queue waits to close.
bool ZOnayDiyalogu::_yazilabilir() {
    if (_konum >= _kuyruk.size()) return false;
    // A typed slip is refused beside its field; nothing is written.
    if (const QStringList y = _yazim_denetimi(); !y.isEmpty()) {
        _sorunlar->setText(y.join(u'\n'));
        return false;
    }
    return true;
}

// Problems found by the check do not stop a single approval: the user has the photo at hand and
// decides, and the problems are stored with the record. The bulk approval is stricter and approves
// the current record only without problems.
void ZOnayDiyalogu::_kaydet(bool onayla) {
    if (!_yazilabilir()) return;
    Json& k = _kuyruk[_konum];
    const Json ekran = _ekrandaki();
    const Json alanlar = kayit_alanlari(ekran, _ekrandakinin_sorunlari(ekran), onayla ? z::ONAYLI : z::TASLAK);
    // Nothing in the window moves until the write has succeeded. On failure the record stays on
    // screen with the typed values, and the counters and the queue entry are unchanged.
    if (!yaz(no_of(k), alanlar)) {
        _sorunlar->setText(QStringLiteral("⚠ ") + z::yazim_cumlesi());
        return;
    }
    degisti = true;
    if (onayla) ++onaylanan;
    uzerine_yaz(k, alanlar);
    ++_konum;
    _goster();
}

// Whatever was typed for this record is dropped, since nothing is written. Skipping the last
// record closes the window through `_goster`.
void ZOnayDiyalogu::_atla_tikla() {
    ++_konum;
    _goster();
}

void ZOnayDiyalogu::_toplu_onay(bool uret) {
    if (!_yazilabilir()) return;
    // The current record as on screen; approved only when it has no problem.
    Json& k = _kuyruk[_konum];
    const Json ekran = _ekrandaki();
    const QStringList sorunlar = _ekrandakinin_sorunlari(ekran);
    const bool temiz = sorunlar.isEmpty();
    // With problems, the record's figures are still saved but its state stays as it was; a record
    // without a state becomes a draft.
    const QString durum = temiz ? z::ONAYLI : metin(k, "durum");
    const Json alanlar = kayit_alanlari(ekran, sorunlar, durum.isEmpty() ? z::TASLAK : durum);
    // A write that does not land keeps the window open with what was typed, and says why;
    // no production is asked for over the old figures.
    if (!yaz(no_of(k), alanlar)) {
        _sorunlar->setText(QStringLiteral("⚠ ") + z::yazim_cumlesi());
        return;
    }
    degisti = true;
    if (temiz) ++onaylanan;
    uzerine_yaz(k, alanlar);
    // The rest of the queue through the bulk approval (an empty list would mean every record).
    QList<int> kalan;
    for (int i = _konum + 1; i < _kuyruk.size(); ++i) kalan << no_of(_kuyruk[i]);
    // The window can stay open after a bulk approval and the button can be pressed again, so the
    // list from the previous run must not remain.
    atlanan_sorunlu.clear();
    if (!kalan.isEmpty()) {
        z::TopluOnay r;
        try {
            r = z::toplu_onayla(_firma, kalan);
        } catch (...) {
            // An exception is turned into a reason with number 0, so the loop below treats it like
            // any other failure that concerns the whole batch.
            r.sebepler.append({0, cekirdek::hata_metni::kullanici_cumlesi()});
        }
        // Counted before the reasons are looked at, so approvals that did go through are kept even
        // if the batch then reports a failure.
        onaylanan += int(r.onaylanan.size());
        if (!r.onaylanan.isEmpty()) degisti = true;
        for (const auto& [no, sebep] : r.sebepler)
            if (no == 0) {
                // The rest of the queue was not written: the window stays, saying why.
                ++_konum;
                _goster();
                _sorunlar->setText(QStringLiteral("⚠ ") + sebep);
                return;
            }
        atlanan_sorunlu = r.sebepler;
        if (!r.sebepler.isEmpty()) degisti = true;
    }
    // Reached only when no failure of the whole batch was reported. With `uret` the window closes
    // even if some records were skipped; those remain listed in `atlanan_sorunlu`.
    uret_istendi = uret;
    if (!uret && !atlanan_sorunlu.isEmpty()) {
        QList<Json> havuz;
        try {
            // Read again because the queue's copies date from before the bulk approval. If the
            // read fails, no record is found for the skipped numbers and the window closes.
            havuz = z::kayitlar(_firma);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
        QList<Json> dar;
        for (const auto& [no, sebep] : atlanan_sorunlu)
            for (const Json& h : havuz)
                if (no != 0 && no_of(h) == no) {
                    dar << h;
                    break;
                }
        if (!dar.isEmpty()) {
            // The queue now holds only the skipped records and the title counts from one again.
            // `k` refers into the old list, so it must not be used from here on.
            _kuyruk = dar;
            _konum = 0;
            _goster();
            // Has to follow `_goster`, which refills this label through the live check and would
            // overwrite the message.
            _sorunlar->setText(QStringLiteral("⚠ %1 kayıt toplu onaya GİRMEDİ (tutarlılık sorunu var) — fotoğrafla "
                                              "karşılaştırıp tek tek onaylayın.")
                                   .arg(dar.size()));
            return;
        }
    }
    accept();
}

void ZOnayDiyalogu::_sil_tikla() {
    if (_konum >= _kuyruk.size()) return;
    if (!bicim::onay_sor(this, QStringLiteral("Kaydı Sil"),
                         QStringLiteral("Bu Z kaydı SİLİNECEK. Fotoğrafı başka kayıt kullanmıyorsa o da silinir; bu "
                                        "işlem geri alınamaz."),
                         QStringLiteral("Kaydı Sil"), {}, true, true))
        return;
    // Stays false both when the core refuses and when it throws; the record then remains in the
    // queue and on screen.
    bool silindi = false;
    try {
        silindi = z::kayit_sil(_firma, no_of(_kuyruk[_konum]));
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    if (!silindi) return;
    degisti = true;
    // Removing the entry moves the next record to the same position, so `_konum` is not increased:
    // with position 1 of three removed, the former third is shown. After the last entry the window
    // closes, and records skipped earlier are not visited again.
    _kuyruk.removeAt(_konum);
    if (_konum >= _kuyruk.size()) {
        accept();
        return;
    }
    _goster();
}

} // namespace arayuz::diyalog_z_onay
