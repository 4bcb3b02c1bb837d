/*
 * Builds the dialog that adds or edits one bank account of a firm, along with the checks,
 * suggestions and account picker it relies on. The constructor creates the widgets, loads the
 * chart of accounts, fills in stored or suggested values and connects the signals only after that.
 * Edits end in _degerlendir, which copies the widgets into the result fields, passes a plain Girdi
 * to degerlendir and paints the answer back as field marks, note text and the state of the confirm
 * button. The POS part works on the JSON in desen, taken from a stored definition or from a search
 * of the statement. pos_istegi then turns that state into a request to write, keep or delete the
 * definition.
 */
#include "Arayuz/firma/diyalog_banka.h"
#include "Fis_Ortak/cerceve.h"

#include "Arayuz/ortak/kayan_govde.h"

#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/banka_karti.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/toplu_ekstre.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz {

namespace b = bicim;
namespace fm = cekirdek::firma;
namespace bk = cekirdek::banka_karti;
using diyalog_banka::Alan;
using diyalog_banka::HesapCifti;
using diyalog_banka::Json;

namespace diyalog_banka {

namespace {
const QString BASKA_BANKA = QStringLiteral("başka bir banka");
const QString PLAN_YOK = QStringLiteral(
    "Hesap planı yüklü değil — muhasebe kodu ve geçici hesap hesap planından seçilir, elle yazılamaz. Önce firma "
    "sayfasındaki “1. Hesap planı yükle” adımını tamamlayın.");
// An account may be stored without a bank name; the clash message still needs an owner to point
// at.
QString sahip(const QString& ad) { return ad.isEmpty() ? BASKA_BANKA : ad; }
} // namespace

// Searched as substrings in the upper-cased "code name" text of a leaf, so entries must be in
// upper case and a numeric entry can match through the code: "329.01.999" is found by "999".
const QStringList& _GECICI_IPUCU() {
    static const QStringList l{QStringLiteral("TANIMSIZ"), QStringLiteral("BEKLEYEN"), QStringLiteral("GECICI"),
                               QStringLiteral("GEÇİCİ"),   QStringLiteral("MUHTELIF"), QStringLiteral("MUHTELİF"),
                               QStringLiteral("DIGER"),    QStringLiteral("DİĞER"),    QStringLiteral("SUPHELI"),
                               QStringLiteral("ŞÜPHELİ"),  QStringLiteral("9999"),     QStringLiteral("999")};
    return l;
}

// Runs of whitespace become one space and letters become capitals: "tr12  3456" gives "TR12 3456".
// A space at either end survives as a single space, so callers that test for emptiness have to
// trim first.
QString iban_duzelt(const QString& iban) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return QString(iban).replace(bosluk, QStringLiteral(" ")).toUpper();
}

// Tests the form alone: after all whitespace is removed there must be TR and 24 digits, 26
// characters in total. The check digits are not computed. An empty string fails, so callers treat
// "no IBAN" separately.
bool iban_gecerli(const QString& iban) {
    static const QRegularExpression bicim_(QStringLiteral("^TR[0-9]{24}$"));
    QString s = iban.toUpper();
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return bicim_.match(s).hasMatch();
}

// Free leaves come back in chart order and stop at en_cok entries, which keeps the message that
// lists them short. A code counts as free when it is not a key of kullanilan.
QStringList bos_102_kodlari(const QList<HesapCifti>& yapraklar, const QMap<QString, QString>& kullanilan, int en_cok) {
    QStringList l;
    for (const HesapCifti& y : yapraklar)
        if (y.first.startsWith(QStringLiteral("102")) && !kullanilan.contains(y.first) && l.size() < en_cok) l << y.first;
    return l;
}

// With no suffix typed yet, the example shows 16, the same number as the placeholder of the input;
// otherwise it follows the typing.
QString ek_notu(const QString& fis_eki) {
    return QStringLiteral("Fiş ve evrak no'nun sonuna eklenir: 30042026-%1. Boş bırakılırsa ek konmaz — firmanın İLK "
                          "(ana) hesabı için doğrusu budur.")
        .arg(fis_eki.isEmpty() ? QStringLiteral("16") : fis_eki);
}

// In "%%3" the first percent sign is literal and %3 is the marker, as QString::arg has no escape
// for percent. An oran of 1.5 therefore prints as "%1.50", the Turkish way of writing a
// percentage. The three values go into one arg call so that this "%1" is not taken for a marker
// again.
QString desen_ozeti(int pos_sayisi, double komisyon, double oran) {
    return QStringLiteral("%1 POS hareketi · %2 TL komisyon (%%3)")
        .arg(QString::number(pos_sayisi), b::para(komisyon), QString::number(oran, 'f', 2));
}

// Problems hide the summary completely: ozet is shown only when sorunlar is empty.
QString Degerlendirme::metin() const {
    if (sorunlar.isEmpty()) return ozet.join(u'\n');
    QStringList l;
    for (const QString& s : sorunlar) l << QStringLiteral("⚠ ") + s;
    return l.join(u'\n');
}

// Works from Girdi alone and touches no widget. Apart from a missing chart, problems are collected
// rather than stopping at the first, so the user sees them together. The summary is built only
// when none was found.
Degerlendirme degerlendir(const Girdi& g) {
    Degerlendirme d;
    // Accounts can only be picked from the chart, so without one the complaints about unselected
    // accounts would be noise. One message is returned and no field is marked.
    if (!g.plan_var) {
        d.sorunlar << PLAN_YOK;
        return d;
    }
    // Ties a message to the fields it concerns, so the text and the marks in the dialog cannot
    // drift apart.
    const auto sorun = [&d](const QString& metin, std::initializer_list<Alan> alanlar) {
        d.sorunlar << metin;
        for (const Alan a : alanlar) d.isaretli.insert(a);
    };
    if (g.banka_adi.isEmpty()) sorun(QStringLiteral("Banka ismi yazın."), {Alan::banka});
    // An empty IBAN passes here because the field is optional; it only earns a recommendation in
    // the summary below.
    if (!g.iban.isEmpty() && !iban_gecerli(g.iban))
        sorun(QStringLiteral("IBAN 'TR' ile başlamalı ve 24 rakam içermeli (boşluklar önemli değil) — ya düzeltin ya boş "
                             "bırakın."),
              {Alan::iban});
    // An account code belongs to one bank account. kullanilan must not hold the code of the
    // account being edited, or that account would clash with itself; _plani_yukle leaves it out.
    if (g.hesap_kodu.isEmpty()) {
        sorun(QStringLiteral("Muhasebe kodu seçin (başlık hesap seçilemez)."), {Alan::kod});
    } else if (g.kullanilan.contains(g.hesap_kodu)) {
        // The user gets a way out with the refusal: a few unbound 102 codes, or, when none is
        // left, the advice to open a new one and load the chart again.
        const QStringList bos = bos_102_kodlari(g.yapraklar, g.kullanilan);
        sorun(QStringLiteral("%1 zaten “%2” hesabına ait — bir muhasebe kodu yalnız BİR banka hesabında kullanılabilir "
                             "(IBAN'ın farklı olması yetmez: fişin karşı bacağı, çıktı dosyasının adı ve virman "
                             "eşleştirmesi bu koddan türer).")
                      .arg(g.hesap_kodu, sahip(g.kullanilan.value(g.hesap_kodu))) +
                  QStringLiteral("\n   ") +
                  (bos.isEmpty() ? QStringLiteral("Hesap planındaki bütün 102 hesapları bağlı — bu banka için Velon'da "
                                                  "yeni bir 102 alt kodu açıp hesap planını yeniden yükleyin.")
                                 : QStringLiteral("Bu firmada henüz bağlanmamış 102 hesapları: %1 — birini seçin.")
                                       .arg(bos.join(QStringLiteral(" · ")))),
              {Alan::kod});
    }
    // The two accounts have to differ because an unmatched movement is booked between them; with
    // equal codes the voucher would debit and credit the same account.
    if (g.varsayilan_kod.isEmpty())
        sorun(QStringLiteral("Geçici hesap seçin."), {Alan::gecici});
    else if (g.varsayilan_kod == g.hesap_kodu)
        sorun(QStringLiteral("Geçici hesap banka hesabından farklı olmalı."), {Alan::gecici});
    // An empty para_birimi stands for the first entry of the currency box, where nothing has been
    // chosen yet.
    if (g.doviz && g.para_birimi.isEmpty()) sorun(QStringLiteral("Döviz hesabının para birimini seçin."), {Alan::doviz});
    if (g.belge_turu.isEmpty()) sorun(QStringLiteral("Belge türü yazın (Velon varsayılanı MF)."), {Alan::belge});
    // "1" is refused even if no other account uses it, because the POS voucher already appends
    // "-1" to the bank voucher's number. It is tested first, so a suffix gets one message and not
    // two.
    if (g.fis_eki == QStringLiteral("1"))
        sorun(QStringLiteral("Fiş no eki '1' olamaz — POS masrafı fişi banka fiş no'suna zaten '-1' ekliyor, numaralar "
                             "çakışır."),
              {Alan::ek});
    else if (!g.fis_eki.isEmpty() && g.kullanilan_ekler.contains(g.fis_eki))
        sorun(QStringLiteral("'%1' eki başka bir banka hesabında kullanılıyor.").arg(g.fis_eki), {Alan::ek});
    // These checks run only while the POS box is ticked and a pattern exists; a half-filled POS
    // part that is switched off does not block saving.
    if (g.pos_acik) {
        if (g.pos_gider_kod.isEmpty()) sorun(QStringLiteral("POS gider hesabını seçin (genelde 780 altında)."), {Alan::pos_gider});
        if (g.pos_giris_kod.isEmpty())
            sorun(QStringLiteral("POS girişleri hesabını seçin (genelde 108 altında)."), {Alan::pos_giris});
        // Two unselected accounts are equal as empty strings, so the emptiness test keeps this
        // message from joining the two above.
        if (!g.pos_gider_kod.isEmpty() && g.pos_gider_kod == g.pos_giris_kod)
            sorun(QStringLiteral("POS gider hesabı ile POS girişleri hesabı aynı olamaz — fiş kendi kendine borç/alacak "
                                 "yazardı."),
                  {Alan::pos_gider, Alan::pos_giris});
        if (g.pos_belge_turu.isEmpty())
            sorun(QStringLiteral("POS belge türünü yazın (banka fişininkinden farklı olabilir; Velon varsayılanı MF)."),
                  {Alan::pos_belge});
    }
    // From here on the required values are known to be filled in, and the lines below can quote
    // them without checking.
    if (!d.sorunlar.isEmpty()) return d;

    d.ozet << QStringLiteral("Fişin karşı bacağı: %1 %2").arg(g.hesap_kodu, g.hesap_adi)
           << QStringLiteral("Eşleşmeyen hareketlerin geçici hesabı: %1 %2").arg(g.varsayilan_kod, g.varsayilan_ad)
           << QStringLiteral("Belge türü: %1 — bu hesabın bütün fiş satırlarına yazılır.").arg(g.belge_turu)
           << QStringLiteral("Hesap türü: %1")
                  .arg(g.doviz ? QStringLiteral("Döviz — %1 (şimdilik yalnız ayrım; tutarlar TL fiş olarak işlenir)")
                                     .arg(g.para_birimi)
                               : QStringLiteral("TL"));
    // Active POS and POS about to be deleted exclude each other: the first needs a ticked box, the
    // second an unticked one plus a stored definition. An account without either gets no POS line.
    if (g.pos_acik)
        d.ozet << QStringLiteral("POS: %1 hareket · %2 TL komisyon → %3 borç / %4 alacak · belge türü %5. Fiş ")
                          .arg(QString::number(g.pos_sayisi), b::para(g.pos_komisyon), g.pos_gider_kod, g.pos_giris_kod,
                               g.pos_belge_turu.isEmpty() ? QStringLiteral("MF") : g.pos_belge_turu.toUpper()) +
                      QStringLiteral("\"Aktarımı Çalıştır\" ile birlikte otomatik üretilir.");
    else if (g.pos_silinecek)
        d.ozet << QStringLiteral("⚠ POS kutusu kaldırıldı — Kaydet'te bu hesabın POS tanımı ve ürettiği POS fişleri SİLİNİR "
                                 "(önce onay sorulur).");
    // %1 occurs twice and one arg call replaces both, so suffix 16 gives 30042026-16 and
    // 20260401-0001-16. An empty suffix is reported as a warning, not as a problem: saving stays
    // possible.
    if (!g.fis_eki.isEmpty())
        d.ozet << QStringLiteral("Fiş ve evrak no'ları: 30042026-%1 · 20260401-0001-%1 — bu hesaba özel.").arg(g.fis_eki);
    else if (g.bos_ek_uyarisi)
        d.ozet << QStringLiteral("⚠ Fiş no eki boş — banka eklenir ama ÜRETİM durur: eksiz kalırsa bu hesabın fişi ana "
                                 "hesabınkiyle aynı numarayı alır ve dosyasını ezer. Kutuya bir sayı yazın.");
    if (g.iban.isEmpty())
        d.ozet << QStringLiteral("IBAN girilmedi — birden çok bankası olan firmada virmanların doğru eşleşmesi için önerilir.");
    // The empty string puts a blank line before the closing hint once the lines are joined.
    d.ozet << QString() << QStringLiteral("Eşleştirme kuralları banka eklendikten sonra “Kurallar…” ile yazılır.");
    return d;
}

// Returned by reference, so a caller can install a function that answers in place of the selection
// window. The one instance is shared by the whole program; while it is empty, hesap_sec opens the
// real dialog.
SecimKancasi& secim_kancasi() {
    static SecimKancasi k;
    return k;
}

// Opens the account picker and reduces its outcome to a pair or nothing. An installed hook is
// asked first, and then no window is created.
std::optional<HesapCifti> hesap_sec(const SecimIstegi& istek, QWidget* ust) {
    if (secim_kancasi()) return secim_kancasi()(istek);
    diyalog_oneri::HesapSecDiyalogu d(istek.secenekler, QString(), ust, {}, false, istek.etiket, istek.sec_metni);
    if (!istek.baslik.isEmpty()) d.setWindowTitle(istek.baslik);
    if (!istek.arama.isEmpty()) d.ara->setText(istek.arama);
    // Cancelling, a set kaldir and an empty code all come back as nullopt, which the callers read
    // as "leave the present choice alone".
    if (modal::ac(d) != QDialog::Accepted || d.kaldir || d.secim.first.isEmpty()) return std::nullopt;
    return d.secim;
}

} // namespace diyalog_banka

// ---- Module functions ----------------------------------------------------------------------------

std::optional<HesapCifti> gecici_onerisi(const fm::Firma& firma, const QMap<QString, QString>& plan,
                                         const QList<HesapCifti>& yaprak) {
    // Suggests the temporary account in two stages. The account used most often by the firm's
    // existing banks wins; if they give no evidence, the first 329 leaf whose code or name holds
    // one of the hints is taken. sira remembers the order of first appearance, which a QMap sorted
    // by key would lose.
    QStringList sira;
    QMap<QString, int> sayim;
    for (const fm::BankaHesabi& h : firma.banka_hesaplari) {
        QString kod;
        try {
            kod = fm::banka_detay(h.kural_yolu).varsayilan_kod.trimmed();
        } catch (...) {
            continue;  // an unreadable rule file gives no evidence
        }
        // plan holds leaves only, so a code that has left the chart or has become a heading is not
        // counted and cannot be suggested.
        if (kod.isEmpty() || !plan.contains(kod)) continue;
        if (!sayim.contains(kod)) sira << kod;
        ++sayim[kod];
    }
    // The strict comparison leaves a tie with the code seen first: codes A, B, B give B, while A,
    // B give A.
    QString en;
    for (const QString& k : sira)
        if (en.isEmpty() || sayim.value(k) > sayim.value(en)) en = k;
    if (!en.isEmpty()) return HesapCifti{en, plan.value(en)};
    for (const HesapCifti& y : yaprak) {
        if (!y.first.startsWith(QStringLiteral("329"))) continue;
        // Code and name are searched together; the space keeps a hint from matching across the end
        // of one and the start of the other.
        const QString metin = (y.first + u' ' + y.second).toUpper();
        for (const QString& ipucu : diyalog_banka::_GECICI_IPUCU())
            if (metin.contains(ipucu)) return y;
    }
    return std::nullopt;
}

QPushButton* _hesap_dugmesi(const QString& ipucu, QWidget* ust) {
    auto* d = new QPushButton(diyalog_oneri::_HESAP_SEC_METNI, ust);
    d->setObjectName(QStringLiteral("hesapSec"));
    d->setFont(b::kod_yazitipi());
    d->setToolTip(ipucu);
    return d;
}

// Writes a choice onto its button. An empty code brings back the initial prompt. A code the chart
// does not list as a leaf is still shown, with a remark, so that an account bound under an older
// chart remains recognisable.
void _hesap_dugmesi_yaz(QPushButton* dugme, const QString& kod, const QString& ad, const QMap<QString, QString>& plan) {
    if (kod.isEmpty()) {
        dugme->setText(diyalog_oneri::_HESAP_SEC_METNI);
        return;
    }
    dugme->setText(kod + QStringLiteral("  ") + ad + (plan.contains(kod) ? QString() : QStringLiteral("   (hesap planında yok)")));
}

// Text in which iban_temiz finds nothing is returned unchanged, so a malformed stored value stays
// visible and can be corrected.
QString _iban_goster(const QString& metin) {
    const QString iban = cekirdek::toplu_ekstre::iban_temiz(metin);
    return iban.isEmpty() ? metin : bk::iban_bicimle(iban);
}

// ---- The dialog ----------------------------------------------------------------------------------

namespace {
const QString GECICI_YARDIM = QStringLiteral(
    "Kurallarla ve öğrenilenlerle eşleşmeyen hareketler bu GEÇİCİ hesaba yazılır — fiş dengede kalsın, hiçbir hareket "
    "kaybolmasın diye.\n\nSonuç ekranındaki EKSTRE sekmesi 'Yalnız BOŞ olanlar (—)' süzgeciyle bu hesaba düşenleri tek "
    "tek listeler; oradan doğru hesabı seçip 'Kaydet ve Hafızaya Al' diyebilir ya da bankayı tutturduktan sonra "
    "Velon'da elle düzeltebilirsiniz.\n\nGenelde 329 altında bu iş için ayrı bir hesap açılır.");
const QString POS_IPUCU = QStringLiteral(
    "Banka ekstresinde POS hasılatı NET yatar; komisyon ayrı satır olarak görünmez, açıklamanın içine gömülüdür (örn. "
    "KS:27.25TL).\nİşaretlenirse komisyon deseni EKSTREDEN kendiliğinden çıkarılır ve \"Aktarımı Çalıştır\" bu "
    "hesabın POS masrafı fişini de aynı koşuda üretir — Velon'a iki dosya yüklenir.");
const QString BULUNAMADI = QStringLiteral(
    "⚠ Bu hesabın ekstresinde POS komisyon deseni BULUNAMADI. Önce hesabın ekstresini yükleyin (desen ekstreden "
    "çıkarılır); ekstre yüklüyse bu bankada komisyon açıklamaya yazılmıyor olabilir — o durumda bu modül kullanılmaz, "
    "komisyon ayrı hareket satırıdır ve banka kurallarıyla işlenir.");
const QString KORUNDU = QStringLiteral("Mevcut desen KORUNDU — tanım değişmedi.");

QLineEdit* kisa_alan(const QString& metin, int en_cok, QWidget* ust) {
    auto* a = new QLineEdit(metin, ust);
    a->setMaxLength(en_cok);
    a->setFixedWidth(72);
    a->setFont(b::kod_yazitipi());
    return a;
}
// Plain text is set explicitly because QLabel otherwise detects markup by itself, and these labels
// also show text that comes from rules and statements.
QLabel* not_etiketi(const QString& metin, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setObjectName(QStringLiteral("altbaslik"));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}
// Packs several widgets into one container that can serve as a single form row. Adding them to the
// layout makes the container their parent, and _pos_satirlari relies on this when it finds a row
// through parentWidget(). With uzat_son false a trailing stretch keeps the parts at their own
// width on the left.
QWidget* satir(QWidget* ust, std::initializer_list<QWidget*> parcalar, int bosluk, bool uzat_son = false) {
    auto* w = new QWidget(ust);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(bosluk);
    for (QWidget* p : parcalar) h->addWidget(p);
    if (!uzat_son) h->addStretch(1);
    return w;
}
// A missing key or another type gives an empty string. contains has to come before the index,
// since reading an absent key of a const JSON object is not allowed.
QString yazi(const Json& j, const char* anahtar) {
    return j.is_object() && j.contains(anahtar) && j[anahtar].is_string() ? QString::fromStdString(j[anahtar].get<std::string>())
                                                                          : QString();
}
// Missing, non-numeric and non-finite values become 0.0, so the amounts in the notes are printable
// numbers.
double sayi(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_number()) return 0.0;
    const double d = j[anahtar].get<double>();
    return std::isfinite(d) ? d : 0.0;
}
// The leaves of the chart whose code begins with `on` and whose folded name holds "POS":
// the one such leaf, or none with zero or several.
std::optional<HesapCifti> tek_pos_yapragi(const QList<HesapCifti>& yapraklar, const QString& on) {
    std::optional<HesapCifti> bulunan;
    for (const HesapCifti& y : yapraklar)
        if (y.first.startsWith(on) && fm::arama_anahtari(y.second).contains(QStringLiteral("POS"))) {
            if (bulunan) return std::nullopt;
            bulunan = y;
        }
    return bulunan;
}
} // namespace

BankaDiyalogu::BankaDiyalogu(const fm::Firma& f, QWidget* ust, const std::optional<fm::BankaDetay>& detay)
    : QDialog(ust), firma(f) {
    // duzenlenen_kod keeps the code the account was opened with. hesap_kodu may change while the
    // dialog is open, so the account's own entry in firma.banka_hesaplari has to be looked up by
    // the former.
    duzenleme = detay.has_value();
    if (detay) duzenlenen_kod = detay->kod;
    setWindowTitle(firma.ad + QStringLiteral(" — ") + (duzenleme ? QStringLiteral("Banka Düzenle") : QStringLiteral("Banka Ekle")));
    setMinimumWidth(560);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(12);
    d->setSizeConstraint(QLayout::SetMinimumSize);
    form_ = new QFormLayout;
    form_->setVerticalSpacing(8);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    giris_banka = new QLineEdit(this);
    giris_banka->setPlaceholderText(QStringLiteral("örn. Türkiye İş Bankası"));
    giris_iban = new QLineEdit(this);
    giris_iban->setFont(b::kod_yazitipi());
    giris_iban->setPlaceholderText(diyalog_banka::ORNEK_IBAN + QStringLiteral("   (isteğe bağlı)"));
    dugme_kod = _hesap_dugmesi(QStringLiteral("Fişin karşı bacağı olacak 102 hesabını seçme penceresini açar — kod ya da "
                                              "adla arayın. Başka hesapta kullanılan kod listede işaretlidir."),
                               this);
    radyo_tl = new QRadioButton(QStringLiteral("TL"), this);
    radyo_doviz = new QRadioButton(QStringLiteral("Döviz"), this);
    radyo_tl->setChecked(true);
    auto* tur_grubu = new QButtonGroup(this);
    tur_grubu->addButton(radyo_tl);
    tur_grubu->addButton(radyo_doviz);
    kutu_doviz = new QComboBox(this);
    // The first entry carries an empty string as data. That is how "no currency chosen" reaches
    // degerlendir, and it is the fallback position in tur_ayarla.
    kutu_doviz->addItem(QStringLiteral("— para birimi —"), QString());
    for (const QString& k : bk::DOVIZ_SIRASI()) kutu_doviz->addItem(k, k);
    kutu_doviz->setEnabled(false);
    dugme_gecici = _hesap_dugmesi(
        QStringLiteral("Geçici hesabı seçme penceresini açar — kod ya da adla arayın (genelde 329 altında)."), this);
    QLabel* soru = b::soru_balonu(GECICI_YARDIM, this);
    soru->setCursor(Qt::WhatsThisCursor);
    giris_belge = kisa_alan(QStringLiteral("MF"), 4, this);
    giris_belge->setToolTip(QStringLiteral(
        "Fişin 'Belge Türü' sütununa yazılır; çok bankalı firmada hesap başına farklı tür verilebilir."));
    giris_ek = kisa_alan(QString(), 6, this);
    giris_ek->setPlaceholderText(QStringLiteral("16"));
    // The qualifier is required: inside the class ek_notu means this label and would hide the
    // function of the same name.
    ek_notu = not_etiketi(diyalog_banka::ek_notu({}), this);
    ek_notu->setMinimumHeight(ek_notu->fontMetrics().lineSpacing() * 3);  // the wrapped note never clipped

    form_->addRow(QStringLiteral("Banka ismi"), giris_banka);
    form_->addRow(QStringLiteral("IBAN"), giris_iban);
    form_->addRow(QStringLiteral("Muhasebe kodu"), dugme_kod);
    form_->addRow(QStringLiteral("Hesap türü"), satir(this, {radyo_tl, radyo_doviz, kutu_doviz}, 10));
    // Stretch goes to the account button, so long account names get the width and the help balloon
    // stays small beside it.
    auto* gecici_satiri = satir(this, {dugme_gecici, soru}, 8, true);
    static_cast<QHBoxLayout*>(gecici_satiri->layout())->setStretch(0, 1);
    form_->addRow(QStringLiteral("Geçici hesap"), gecici_satiri);
    QLabel* belge_notu = not_etiketi(QStringLiteral("fişin belge türünü giriniz"), this);
    belge_notu->setWordWrap(false);
    form_->addRow(QStringLiteral("Belge türü"), satir(this, {giris_belge, belge_notu}, 8));
    // Here the note takes the spare width instead, which keeps its wrapped text to fewer lines
    // next to the narrow input.
    auto* ek_satiri = satir(this, {giris_ek, ek_notu}, 8, true);
    static_cast<QHBoxLayout*>(ek_satiri->layout())->setStretch(1, 1);
    form_->addRow(QStringLiteral("Fiş no eki"), ek_satiri);

    // POS rows.
    kutu_pos = new QCheckBox(QStringLiteral("Bu hesapta POS geliri var — komisyon fişi de üretilsin"), this);
    kutu_pos->setToolTip(POS_IPUCU);
    dugme_pos_gider = _hesap_dugmesi(QStringLiteral("POS komisyonunun gider hesabı (genelde 780 altında — 660 yasak, 780 "
                                                    "onun yerine geçen hesaptır)."),
                                     this);
    dugme_pos_giris = _hesap_dugmesi(QStringLiteral("POS girişleri hesabı (genelde 108 altında). Banka aktarımında POS "
                                                    "hasılatının yazıldığı hesabın AYNISI olmalı — farklı olursa 108 hesabı "
                                                    "brüt hasılata tamamlanmaz."),
                                     this);
    giris_pos_belge = kisa_alan(QStringLiteral("MF"), 4, this);
    giris_pos_belge->setToolTip(QStringLiteral(
        "POS masrafı fişinin 'Belge Türü' sütununa yazılır — banka fişininkinden FARKLI olabilir; Velon'da iki fişi "
        "ayırt etmeye yarar. Varsayılan MF."));
    dugme_desen = new QPushButton(QStringLiteral("Deseni Yeniden Çıkar"), this);
    dugme_desen->setToolTip(QStringLiteral(
        "Komisyon desenini bu hesabın GÜNCEL ekstresinden yeniden çıkarır (ekstre okunur, birkaç saniye sürebilir).\n"
        "Banka ekstre biçimini değiştirdiyse — fiş boş çıkıyor ya da atlananlar arttıysa — kullanın. Keşif başarısız "
        "olursa mevcut desen KORUNUR."));
    pos_notu = not_etiketi(QString(), this);
    form_->addRow(QStringLiteral("POS"), kutu_pos);
    form_->addRow(QStringLiteral("POS gider hesabı"), dugme_pos_gider);
    form_->addRow(QStringLiteral("POS girişleri"), dugme_pos_giris);
    QLabel* pos_belge_notu = not_etiketi(QStringLiteral("POS fişinin belge türü — banka fişininkinden farklı olabilir"), this);
    pos_belge_notu->setWordWrap(false);
    form_->addRow(QStringLiteral("POS belge türü"), satir(this, {giris_pos_belge, pos_belge_notu}, 8));
    // Even the lone button gets a container. Its row is shown and hidden through
    // dugme_desen->parentWidget(), which must be a widget the form layout knows as a field.
    form_->addRow(QString(), satir(this, {dugme_desen}, 8));
    form_->addRow(QString(), pos_notu);
    d->addLayout(form_);

    // Created before the chart is loaded, as is dugme_tamam below, because loading can already run
    // _degerlendir and that writes to both.
    bilgi = new QLabel(this);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    bilgi->setTextFormat(Qt::PlainText);
    bilgi->setWordWrap(true);
    bilgi->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The same three-line base is used again in _degerlendir; the two should be changed together.
    bilgi->setMinimumHeight(bilgi->fontMetrics().lineSpacing() * 3 + 12);
    QSizePolicy sp = bilgi->sizePolicy();
    sp.setHeightForWidth(true);
    bilgi->setSizePolicy(sp);
    d->addWidget(bilgi);

    auto* dugmeler = new QHBoxLayout;
    dugme_tamam = new QPushButton(duzenleme ? QStringLiteral("Kaydet") : QStringLiteral("Bankayı Ekle"), this);
    dugme_tamam->setObjectName(QStringLiteral("birincil"));
    dugme_tamam->setDefault(true);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugmeler->addStretch(1);
    dugmeler->addWidget(dugme_tamam);
    dugmeler->addWidget(dugme_vazgec);
    d->addLayout(dugmeler);
    // Hides the POS rows at the start, since no pattern is present yet. The rows have to be in the
    // form before this call.
    _pos_satirlari();

    // 2.-5. Chart and defaults, the edit fill, the suffix suggestion, the evaluation.
    _plani_yukle();
    // Runs after the chart is loaded, because names are looked up in plan. Stored codes replace
    // the defaults chosen during loading; where the card has no code, the suggestion stays.
    if (detay) _duzenleme_doldur(*detay);
    // A suffix is proposed only where an empty one would bring the warning: for a further bank of
    // the firm, or for an edited account that is not the main one. The proposal is based on the
    // suffixes already taken and the number of other accounts, the edited one not counted.
    if (giris_ek->text().isEmpty() && _ek_uyarisi()) {
        int digerleri = 0;
        for (const fm::BankaHesabi& h : firma.banka_hesaplari)
            if (!duzenleme || h.kod != duzenlenen_kod) ++digerleri;
        const QSignalBlocker b(giris_ek);
        giris_ek->setText(bk::fis_eki_onerisi(_diger_ekler(), digerleri));
    }

    // Connected after the filling above, so those programmatic changes did not pass through these
    // slots.
    const auto yeniden = [this] { _degerlendir(); };
    connect(giris_banka, &QLineEdit::textChanged, this, yeniden);
    connect(giris_iban, &QLineEdit::textChanged, this, yeniden);
    connect(giris_belge, &QLineEdit::textChanged, this, yeniden);
    connect(giris_ek, &QLineEdit::textChanged, this, yeniden);
    connect(giris_pos_belge, &QLineEdit::textChanged, this, yeniden);
    connect(kutu_doviz, &QComboBox::currentIndexChanged, this, yeniden);
    // The two radio buttons exclude each other, so listening to this one also covers a click on
    // TL.
    connect(radyo_doviz, &QRadioButton::toggled, this, [this](bool acik) {
        kutu_doviz->setEnabled(acik);
        _degerlendir();
    });
    connect(dugme_kod, &QPushButton::clicked, this, [this] { _hesap_sec(); });
    connect(dugme_gecici, &QPushButton::clicked, this, [this] { _gecici_sec(); });
    connect(dugme_pos_gider, &QPushButton::clicked, this, [this] { _pos_hesap_sec(true); });
    connect(dugme_pos_giris, &QPushButton::clicked, this, [this] { _pos_hesap_sec(false); });
    connect(kutu_pos, &QCheckBox::toggled, this, [this](bool acik) { _pos_kutusu(acik); });
    connect(dugme_desen, &QPushButton::clicked, this, [this] { _deseni_yenile(); });
    // The button is disabled while the evaluation finds problems; the same conditions are tested
    // once more here before the result is accepted.
    connect(dugme_tamam, &QPushButton::clicked, this, [this] {
        if (!banka_adi.isEmpty() && !hesap_kodu.isEmpty() && son.tamam()) accept();
    });
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    _degerlendir();
    // The form scrolls; the note under it and the buttons stay in sight. The window keeps its
    // height while notes come and go under typing: a longer note takes its lines from the form.
    ensurePolished();
    _en_azlari_kur();
    bicim::govdeyi_kaydir(this, d, 2);
}

// Needs the final fonts, hence the call after ensurePolished and again on showing. The heights are
// computed from font metrics and not from the previous minimum, so repeated calls do not make them
// grow.
void BankaDiyalogu::_en_azlari_kur() {
    ek_notu->setMinimumHeight(ek_notu->fontMetrics().lineSpacing() * 3 + 6);
    // The form sizes its row by the row's container, which does not ask its label for its height.
    ek_notu->parentWidget()->setMinimumHeight(ek_notu->minimumHeight());
    // Wide enough for the whole example IBAN, so the hint is never cut.
    giris_iban->setMinimumWidth(giris_iban->fontMetrics().horizontalAdvance(giris_iban->placeholderText()) + 24);
}

// Once shown, the widgets have their real fonts and widths. The evaluation is repeated because the
// height of the information area depends on how its text wraps at that width.
void BankaDiyalogu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    _en_azlari_kur();
    _degerlendir();
    layout()->activate();
}

// Loads the chart: yapraklar keeps the leaves in their order for lists and searches, plan maps
// code to name for lookups. It then collects the codes in use and picks defaults for accounts that
// are still empty.
void BankaDiyalogu::_plani_yukle() {
    try {
        for (const cekirdek::kural_duzen::PlanSatiri& s : cekirdek::kural_duzen::hesap_plani_kodlari(firma.dizin)) {
            // Set by any row, headings included: a chart without a single leaf still counts as
            // loaded.
            plan_var = true;
            if (!s.yaprak) continue;
            yapraklar << HesapCifti{s.kod, s.ad};
            plan.insert(s.kod, s.ad);
        }
    } catch (...) {
        // The loop may have failed halfway; clearing both containers prevents work with part of a
        // chart.
        plan_var = false;  // no chart, or one that cannot be read
        yapraklar.clear();
        plan.clear();
    }
    for (QWidget* w : {static_cast<QWidget*>(dugme_kod), static_cast<QWidget*>(dugme_gecici), static_cast<QWidget*>(kutu_pos)})
        w->setEnabled(plan_var);
    if (!plan_var) return;
    // The account being edited is skipped so that its own code does not appear as taken. The bank
    // name is preferred as owner, with the account's name as a fallback.
    for (const fm::BankaHesabi& h : firma.banka_hesaplari) {
        if (h.kod.isEmpty() || (duzenleme && h.kod == duzenlenen_kod)) continue;
        kullanilan.insert(h.kod, h.banka_adi().isEmpty() ? h.ad : h.banka_adi());
    }
    // The first free 102 leaf is preselected. If none is free, the code stays empty and
    // degerlendir asks for it.
    if (hesap_kodu.isEmpty())
        for (const HesapCifti& y : yapraklar)
            if (y.first.startsWith(QStringLiteral("102")) && !kullanilan.contains(y.first)) {
                _kodu_uygula(y.first, y.second, false);
                break;
            }
    if (varsayilan_kod.isEmpty())
        if (const auto g = gecici_onerisi(firma, plan, yapraklar)) _geciciyi_uygula(g->first, g->second);
}

// Fills the form from a stored card. The bank name is set before anything here runs an evaluation,
// because _degerlendir would put the name derived from the IBAN into an empty field.
void BankaDiyalogu::_duzenleme_doldur(const fm::BankaDetay& d) {
    const QSignalBlocker b1(giris_banka), b2(giris_iban), b3(giris_belge), b4(giris_ek);
    giris_banka->setText(d.banka_adi);
    giris_iban->setText(_iban_goster(d.iban));
    // A card without its own document type is booked with the bank run's default: shown as it
    // is booked, so confirming the card unchanged changes nothing.
    giris_belge->setText(d.belge_turu.isEmpty() ? fis_ortak::BELGE_TURU : d.belge_turu);
    giris_ek->setText(d.fis_eki);
    if (!d.kod.isEmpty()) _kodu_uygula(d.kod, d.ad, false);
    // A currency recorded on the card is used as it is, an empty one meaning TRY. If none was ever
    // recorded, it is worked out from the account code and its name in the chart, with the name on
    // the card as substitute.
    QString tur = d.para_birimi.isEmpty() ? QStringLiteral("TRY") : d.para_birimi;
    if (!d.para_birimi_kayitli && !d.kod.isEmpty()) {
        const auto [doviz, birim] = bk::para_birimi_coz(d.kod, plan.value(d.kod, d.ad));
        tur = doviz ? birim : QStringLiteral("TRY");
    }
    tur_ayarla(tur);
    if (!d.varsayilan_kod.isEmpty()) _geciciyi_uygula(d.varsayilan_kod, d.varsayilan_ad);
    _pos_doldur();
}

// TRY selects TL, and anything else selects foreign currency. An empty or unknown unit lands on
// the first entry of the box, which makes degerlendir ask for a choice; "usd " is normalised to
// USD and found if listed.
void BankaDiyalogu::tur_ayarla(const QString& birim) {
    const QString k = birim.trimmed().toUpper();
    {
        // Blocked so that no evaluation sees the radio button and the box half changed. This also
        // silences the slot that enables the box, so that is done by hand below, followed by one
        // evaluation.
        const QSignalBlocker b1(radyo_doviz), b2(kutu_doviz);
        if (k == QStringLiteral("TRY")) {
            radyo_tl->setChecked(true);
        } else {
            radyo_doviz->setChecked(true);
            const int i = k.isEmpty() ? 0 : kutu_doviz->findData(k);
            kutu_doviz->setCurrentIndex(i < 0 ? 0 : i);
        }
        kutu_doviz->setEnabled(radyo_doviz->isChecked());
    }
    _degerlendir();
}

// Takes over an account code. For a new bank it also derives IBAN and currency from the account
// name; when editing, the stored values of the card are left alone.
void BankaDiyalogu::_kodu_uygula(const QString& kod_, const QString& ad_, bool kullanicidan) {
    const QString kod = kod_.trimmed();
    // The name from the chart wins over the one passed in. This also drops the "in use" remark
    // that _hesap_sec appends to names in its list.
    const QString ad = plan.contains(kod) ? plan.value(kod) : ad_.trimmed();
    hesap_kodu = kod;
    hesap_adi = ad;
    _hesap_dugmesi_yaz(dugme_kod, kod, ad, plan);
    if (!duzenleme && !kod.isEmpty()) {
        const auto [doviz, birim] = bk::para_birimi_coz(kod, ad);
        {
            const QSignalBlocker b(giris_iban);
            const QString adda = bk::iban_adda(ad);
            const QString yeni = adda.isEmpty() ? QString() : bk::iban_bicimle(adda);
            // Only an empty field or one still holding the automatic value is overwritten. Picking
            // an account whose name holds an IBAN fills the field, and moving on to one without
            // clears it again, while an IBAN typed by the user survives both.
            if (giris_iban->text().isEmpty() || (!otomatik_iban_.isEmpty() && giris_iban->text() == otomatik_iban_)) {
                giris_iban->setText(yeni);
                otomatik_iban_ = yeni;
            }
        }
        tur_ayarla(doviz ? birim : QStringLiteral("TRY"));  // evaluates
        return;
    }
    Q_UNUSED(kullanicidan);
    _degerlendir();
}

void BankaDiyalogu::_geciciyi_uygula(const QString& kod_, const QString& ad_) {
    const QString kod = kod_.trimmed();
    varsayilan_kod = kod;
    varsayilan_ad = plan.contains(kod) ? plan.value(kod) : ad_.trimmed();
    _hesap_dugmesi_yaz(dugme_gecici, kod, varsayilan_ad, plan);
    _degerlendir();
}

void BankaDiyalogu::_hesap_sec() {
    diyalog_banka::SecimIstegi istek;
    // Codes in use stay in the list with their owner's name rather than disappearing, so a search
    // for one explains why it is taken. Choosing it anyway is caught by degerlendir.
    for (const HesapCifti& y : yapraklar) {
        const auto sahibi = kullanilan.constFind(y.first);
        istek.secenekler << (sahibi == kullanilan.cend()
                                 ? y
                                 : HesapCifti{y.first, y.second + QStringLiteral("   (%1 hesabında kullanılıyor)")
                                                                      .arg(sahibi->isEmpty() ? QStringLiteral("başka bir banka") : *sahibi)});
    }
    istek.etiket = QStringLiteral("Bankanın muhasebe kodu — fişin karşı bacağı (genelde 102 altında). Başka hesapta "
                                  "kullanılan kod işaretlidir; bir kod yalnız BİR bankaya bağlanabilir.");
    istek.baslik = QStringLiteral("Muhasebe kodu seç");
    // The search starts at the present choice, or at the usual account group when there is none.
    istek.arama = hesap_kodu.isEmpty() ? QStringLiteral("102") : hesap_kodu;
    if (const auto s = diyalog_banka::hesap_sec(istek, this)) _kodu_uygula(s->first, s->second, true);
}

void BankaDiyalogu::_gecici_sec() {
    diyalog_banka::SecimIstegi istek{yapraklar,
                                     QStringLiteral("Geçici hesap — hiçbir kurala uymayan hareketler buraya düşer (genelde "
                                                    "329 altında)."),
                                     QStringLiteral("Geçici hesap seç"),
                                     varsayilan_kod.isEmpty() ? QStringLiteral("329") : varsayilan_kod};
    if (const auto s = diyalog_banka::hesap_sec(istek, this)) _geciciyi_uygula(s->first, s->second);
}

void BankaDiyalogu::_pos_hesap_sec(bool gider) {
    // A reference to the member itself, so the assignment further down stores the choice in
    // pos_gider or pos_giris, whichever was asked for.
    HesapCifti& secim = gider ? pos_gider : pos_giris;
    diyalog_banka::SecimIstegi istek{
        yapraklar,
        gider ? QStringLiteral("POS komisyonunun GİDER hesabı — fişte BORÇ yazılır (genelde 780 altında).")
              : QStringLiteral("POS girişleri hesabı — fişte ALACAK yazılır (genelde 108 altında); banka aktarımında POS "
                               "hasılatının yazıldığı hesabın AYNISI olmalı."),
        gider ? QStringLiteral("POS gider hesabı seç") : QStringLiteral("POS girişleri seç"),
        secim.first.isEmpty() ? (gider ? QStringLiteral("780") : QStringLiteral("108")) : secim.first};
    const auto s = diyalog_banka::hesap_sec(istek, this);
    if (!s) return;
    const QString kod = s->first.trimmed();
    secim = {kod, plan.contains(kod) ? plan.value(kod) : s->second.trimmed()};
    _hesap_dugmesi_yaz(gider ? dugme_pos_gider : dugme_pos_giris, secim.first, secim.second, plan);
    _degerlendir();
}

// ---- POS ---------------------------------------------------------------------------------------------

void BankaDiyalogu::_pos_doldur() {
    // Restores the POS part of an edited account. The stored definition is converted into the JSON
    // layout that the search of the statement delivers, so the rest of the dialog reads desen in
    // one form whatever its source. Without a rule path or a readable definition nothing changes
    // and the box stays unticked.
    for (const fm::BankaHesabi& h : firma.banka_hesaplari) {
        if (h.kod != duzenlenen_kod) continue;
        if (h.pos_kural_yolu.isEmpty()) return;
        const auto t = fm::pos_detay(h.pos_kural_yolu);
        if (!t) return;
        // Set only after the definition has been read. pos_istegi takes a non-empty pos_yolu with
        // an unticked box as a wish to delete, so an unread definition never leads to that.
        pos_yolu = h.pos_kural_yolu;
        pos_tanimi = t;
        Json d = Json::object();
        Json anahtarlar = Json::array();
        for (const QString& a : t->anahtarlar) anahtarlar.push_back(a.toStdString());
        d["anahtarlar"] = anahtarlar;
        d["regex"] = t->regex.toStdString();
        d["yakalanan_grup"] = 1;
        d["ondalik_ayraci"] = (t->ondalik_ayraci.isEmpty() ? QStringLiteral(".") : t->ondalik_ayraci).toStdString();
        d["ayrac_gerekcesi"] = t->ondalik_notu.toStdString();
        // The stored figures use other key names than the search result, for example pos_hareketi
        // for pos_sayisi; they are translated here, and a missing figure becomes 0.
        const Json& k = t->kesif;
        const auto tam = [&k](const char* a) { return k.is_object() && k.contains(a) && k[a].is_number() ? k[a].get<int>() : 0; };
        d["pos_sayisi"] = tam("pos_hareketi");
        d["komisyonlu"] = tam("komisyonu_okunan");
        d["komisyonsuz"] = tam("komisyonsuz");
        d["toplam_komisyon"] = sayi(k, "komisyon_toplami");
        d["oran"] = sayi(k, "komisyon_orani");
        desen = d;
        pos_gider = {t->gider_kod, plan.value(t->gider_kod, t->gider_ad)};
        pos_giris = {t->pos_kod, plan.value(t->pos_kod, t->pos_ad)};
        _hesap_dugmesi_yaz(dugme_pos_gider, pos_gider.first, pos_gider.second, plan);
        _hesap_dugmesi_yaz(dugme_pos_giris, pos_giris.first, pos_giris.second, plan);
        {
            const QSignalBlocker b(giris_pos_belge);
            giris_pos_belge->setText(t->belge_turu.isEmpty() ? QStringLiteral("MF") : t->belge_turu);
        }
        pos_notu->setText(k.is_object() && k.contains("pos_hareketi")
                              ? QStringLiteral("Mevcut tanım — desen ekstreden daha önce çıkarıldı: %1.")
                                    .arg(diyalog_banka::desen_ozeti(tam("pos_hareketi"), sayi(k, "komisyon_toplami"),
                                                                    sayi(k, "komisyon_orani")))
                              : QStringLiteral("Mevcut POS tanımı okundu (%1).").arg(t->anahtarlar.join(QStringLiteral(", "))));
        {
            // The signal stays blocked because _pos_kutusu reacts to a click by the user. The rows
            // are updated directly afterwards.
            const QSignalBlocker b(kutu_pos);
            kutu_pos->setChecked(true);
        }
        _pos_satirlari();
        return;
    }
}

// The POS rows need both a ticked box and a pattern. The note is shown as long as it has text, so
// the message about a failed search remains readable after the box has been unticked again.
void BankaDiyalogu::_pos_satirlari() {
    const bool acik = kutu_pos->isChecked() && desen.has_value();
    for (QWidget* w : {static_cast<QWidget*>(dugme_pos_gider), static_cast<QWidget*>(dugme_pos_giris),
                       giris_pos_belge->parentWidget(), dugme_desen->parentWidget()})
        form_->setRowVisible(w, acik);
    form_->setRowVisible(pos_notu, acik || !pos_notu->text().isEmpty());
    // The window keeps its height (the rows scroll in the body) and widens for wider rows.
    if (isVisible()) {
        layout()->activate();
        // Widens when the newly shown rows need it and never narrows.
        if (sizeHint().width() > width()) resize(sizeHint().width(), height());
    }
}

// Searches the statement of the chosen account for the commission pattern. desen is replaced only
// on success; on false it is untouched and pos_notu holds the explanation. Updating the row
// visibility afterwards is left to the callers.
bool BankaDiyalogu::_desen_kesfet() {
    const QString kod = hesap_kodu.isEmpty() ? duzenlenen_kod : hesap_kodu;
    pos_notu->setText(QStringLiteral("Ekstre okunuyor, POS komisyon deseni aranıyor…"));
    for (QWidget* w : {static_cast<QWidget*>(dugme_pos_gider), static_cast<QWidget*>(dugme_pos_giris),
                       giris_pos_belge->parentWidget(), dugme_desen->parentWidget()})
        form_->setRowVisible(w, false);
    form_->setRowVisible(pos_notu, true);
    std::optional<Json> bulunan;
    {
        b::bekleme_imleci imlec;
        repaint();
        // Lets the note appear before the blocking search starts. User input is held back
        // meanwhile, so a click cannot start a second search or close the dialog in the middle of
        // this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            bulunan = cekirdek::pos_akis::desen_kesfet(firma.ad, kod);
        } catch (...) {
            // A failure while reading is treated like a pattern that was not found.
            bulunan.reset();
        }
    }
    // Without a regex there is nothing to extract commissions with, so such a result counts as not
    // found even if other keys are present.
    if (!bulunan || !bulunan->is_object() || yazi(*bulunan, "regex").isEmpty()) {
        pos_notu->setText(BULUNAMADI);
        return false;
    }
    const Json& d = *bulunan;
    QString uyarilar;
    if (d.contains("uyarilar") && d["uyarilar"].is_array())
        for (const Json& u : d["uyarilar"])
            if (u.is_string()) uyarilar += QStringLiteral("\n⚠ ") + QString::fromStdString(u.get<std::string>());
    const int adet = d.contains("pos_sayisi") && d["pos_sayisi"].is_number() ? d["pos_sayisi"].get<int>() : 0;
    pos_notu->setText(QStringLiteral("Desen ekstreden çıkarıldı: %1.%2")
                          .arg(diyalog_banka::desen_ozeti(adet, sayi(d, "toplam_komisyon"), sayi(d, "oran")), uyarilar));
    // The whole object is kept, including keys not read here, because pos_istegi passes it on
    // complete.
    desen = d;
    _desen_onerileri();
    return true;
}

// Suggests accounts only where none is chosen, so a repeated search does not overwrite the user's
// selection. With one 780 leaf named for POS it is taken; with two, the choice is left to the
// user.
void BankaDiyalogu::_desen_onerileri() {
    if (pos_gider.first.isEmpty())
        if (const auto y = tek_pos_yapragi(yapraklar, QStringLiteral("780"))) {
            pos_gider = *y;
            _hesap_dugmesi_yaz(dugme_pos_gider, y->first, y->second, plan);
        }
    if (pos_giris.first.isEmpty())
        if (const auto y = tek_pos_yapragi(yapraklar, QStringLiteral("108"))) {
            pos_giris = *y;
            _hesap_dugmesi_yaz(dugme_pos_giris, y->first, y->second, plan);
        }
}

// Ticking starts a search only when no pattern is present. Unticking keeps desen, so ticking again
// brings the rows back without reading the statement anew.
void BankaDiyalogu::_pos_kutusu(bool isaretli) {
    if (isaretli && !desen && !_desen_kesfet()) {
        // Without the blocker, undoing the tick would call this method again from within itself.
        const QSignalBlocker b(kutu_pos);
        kutu_pos->setChecked(false);
    }
    _pos_satirlari();
    _degerlendir();
}

// Repeats the search on request. The old pattern is copied before the reset and put back when the
// search fails, so a failed attempt costs nothing but a note.
void BankaDiyalogu::_deseni_yenile() {
    const std::optional<Json> onceki = desen;
    desen.reset();
    if (_desen_kesfet()) {
        // Makes pos_istegi ask for a write even if accounts and document type are the same as
        // before.
        desen_yenilendi = true;
    } else {
        desen = onceki;
        pos_notu->setText(pos_notu->text() + u'\n' + KORUNDU);
    }
    _pos_satirlari();
    _degerlendir();
}

// An unticked box asks for "sil" if a definition was loaded. A ticked box with a pattern gives
// "aynen" or "yaz". In the remaining cases the request keeps its initial state.
PosIstegi BankaDiyalogu::pos_istegi() const {
    PosIstegi i;
    if (!kutu_pos->isChecked()) {
        if (!pos_yolu.isEmpty()) {
            i.tur = QStringLiteral("sil");
            i.yol = pos_yolu;
        }
        return i;
    }
    if (!desen) return i;
    i.gider = pos_gider;
    i.pos_girisleri = pos_giris;
    i.desen = *desen;
    i.belge_turu = giris_pos_belge->text().trimmed().toUpper();
    // Unchanged means no new pattern, the same two account codes and the same document type;
    // account names are not compared. The stored type is normalised like the input, so an empty
    // one equals MF: opening and confirming such a definition gives "aynen", changing MF to
    // another type gives "yaz".
    const bool ayni = pos_tanimi && !desen_yenilendi && pos_gider.first == pos_tanimi->gider_kod &&
                      pos_giris.first == pos_tanimi->pos_kod &&
                      i.belge_turu == (pos_tanimi->belge_turu.isEmpty() ? QStringLiteral("MF") : pos_tanimi->belge_turu.toUpper());
    i.tur = ayni ? QStringLiteral("aynen") : QStringLiteral("yaz");
    return i;
}

// ---- Evaluation --------------------------------------------------------------------------------------

QSet<QString> BankaDiyalogu::_diger_ekler() const {
    // The suffix of the edited account is left out, or saving it unchanged would be reported as a
    // duplicate.
    QSet<QString> s;
    for (const fm::BankaHesabi& h : firma.banka_hesaplari) {
        if (duzenleme && h.kod == duzenlenen_kod) continue;
        if (const QString e = h.fis_eki.trimmed(); !e.isEmpty()) s.insert(e);
    }
    return s;
}

// Tells whether an empty suffix deserves a warning. A new bank needs one as soon as the firm has
// any account; an edited one needs it unless it is the main account. If the edited code is not
// found, there is no warning.
bool BankaDiyalogu::_ek_uyarisi() const {
    if (!duzenleme) return !firma.banka_hesaplari.isEmpty();
    for (const fm::BankaHesabi& h : firma.banka_hesaplari)
        if (h.kod == duzenlenen_kod) return !h.ana;
    return false;
}

// The single path from widgets to result fields, marks and note; the slots and the setters above
// all lead here.
void BankaDiyalogu::_degerlendir() {
    // Writing the bank name below fires textChanged, whose slot calls this method again; the flag
    // ends that inner call at once. It is cleared on the last line, so an early return added in
    // between would have to clear it too.
    if (degerlendiriliyor_) return;
    degerlendiriliyor_ = true;
    // 1.-2. The IBAN tidied, and the bank's name from it into an empty or automatic name.
    const QString duz = diyalog_banka::iban_duzelt(giris_iban->text());
    const QString eft = fm::eft_banka_adi(duz);
    const QString ad = giris_banka->text();
    // Only an empty name or the last automatic one is replaced. The name therefore follows a
    // changed IBAN until the user types something different, which is then kept.
    if (!eft.isEmpty() && (ad.isEmpty() || ad == otomatik_banka_) && ad != eft) {
        otomatik_banka_ = eft;
        giris_banka->setText(eft);
    }
    // 3. The result fields.
    banka_adi = giris_banka->text().trimmed();
    // The tidied form goes into the result only; the input keeps what was typed, so the cursor
    // does not jump.
    iban = duz;
    belge_turu = giris_belge->text().trimmed().toUpper();
    fis_eki = giris_ek->text().trimmed();
    para_birimi = radyo_tl->isChecked() ? QStringLiteral("TRY") : kutu_doviz->currentData().toString();
    ek_notu->setText(diyalog_banka::ek_notu(fis_eki));

    diyalog_banka::Girdi g;
    g.plan_var = plan_var;
    g.yapraklar = yapraklar;
    g.kullanilan = kullanilan;
    g.kullanilan_ekler = _diger_ekler();
    g.bos_ek_uyarisi = _ek_uyarisi();
    g.banka_adi = banka_adi;
    // iban_duzelt leaves one space at the edges. Trimmed, a field containing nothing but spaces
    // counts as empty and not as an invalid IBAN.
    g.iban = iban.trimmed();
    g.hesap_kodu = hesap_kodu;
    g.hesap_adi = hesap_adi;
    g.varsayilan_kod = varsayilan_kod;
    g.varsayilan_ad = varsayilan_ad;
    g.belge_turu = belge_turu;
    g.fis_eki = fis_eki;
    g.doviz = !radyo_tl->isChecked();
    g.para_birimi = para_birimi;
    // A ticked box without a pattern is not active, and the POS checks are skipped. Deletion is
    // announced only if a stored definition was loaded and the box is now unticked.
    g.pos_acik = kutu_pos->isChecked() && desen.has_value();
    g.pos_silinecek = !kutu_pos->isChecked() && !pos_yolu.isEmpty();
    g.pos_gider_kod = pos_gider.first;
    g.pos_giris_kod = pos_giris.first;
    g.pos_belge_turu = giris_pos_belge->text().trimmed().toUpper();
    if (desen) {
        g.pos_sayisi = desen->contains("pos_sayisi") && (*desen)["pos_sayisi"].is_number() ? (*desen)["pos_sayisi"].get<int>() : 0;
        g.pos_komisyon = sayi(*desen, "toplam_komisyon");
    }
    son = diyalog_banka::degerlendir(g);
    // Each input with the mark it answers to. The loop passes false as well as true, so a mark
    // disappears once its problem is solved.
    const std::pair<QWidget*, Alan> alanlar[] = {
        {giris_banka, Alan::banka},   {giris_iban, Alan::iban},       {dugme_kod, Alan::kod},
        {kutu_doviz, Alan::doviz},    {dugme_gecici, Alan::gecici},   {giris_belge, Alan::belge},
        {giris_ek, Alan::ek},         {dugme_pos_gider, Alan::pos_gider}, {dugme_pos_giris, Alan::pos_giris},
        {giris_pos_belge, Alan::pos_belge}};
    for (const auto& [w, a] : alanlar) b::alan_isaretle(w, son.isaretli.contains(a));
    bilgi->setText(son.metin());
    // The information area is as tall as its wrapped lines at the present width, read whole.
    // Its lines are measured in its contents (within the style's padding and border).
    const int taban = bilgi->fontMetrics().lineSpacing() * 3 + 12;
    // A child widget that has not been laid out yet is 100 pixels wide by default, so a larger
    // value is taken as real. Before that, the width is estimated from the dialog's minimum less
    // its side margins of 18 each: 560 gives 524.
    const int genislik = bilgi->width() > 100 ? bilgi->width() : minimumWidth() - 36;
    const QMargins kenar = bilgi->contentsMargins();
    const QRect satirlar = bilgi->fontMetrics().boundingRect(
        QRect(0, 0, std::max(1, genislik - kenar.left() - kenar.right()), 0), Qt::TextWordWrap, bilgi->text());
    // Short texts keep the three-line base, so the area grows for long messages but does not
    // shrink below that.
    bilgi->setMinimumHeight(std::max(taban, satirlar.height() + kenar.top() + kenar.bottom()));
    dugme_tamam->setEnabled(son.tamam());
    degerlendiriliyor_ = false;
}

} // namespace arayuz
