// Light reading and identity helpers of bulk statement loading (see toplu_ekstre.h).
#include "Cekirdek/firma/toplu_ekstre.h"

#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_kimlik.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <tuple>

namespace cekirdek::toplu_ekstre {

namespace {

// Accepts just the ASCII digits, as the [0-9] patterns here do; QChar::isDigit would also take
// digits of other scripts, and the boundary test in _anahtar_gecer would then disagree with them.
bool rakam(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// TR and 24 digits, with at most one whitespace character before each digit, so both the solid and
// the grouped form ("TR12 3456 …") match. It knows capital letters alone; text to be searched must
// be upper-cased first, and a hit still holds its spaces.
const QRegularExpression& _IBAN_DESEN() {
    static const QRegularExpression d(QStringLiteral("TR\\s?[0-9](?:\\s?[0-9]){23}"));
    return d;
}

// The result is either empty or exactly 26 characters, the one length _kimlik_anahtarlari accepts:
// whatever iban_ayikla leaves behind the 24th digit is cut off.
QString iban_temiz(const QString& banka_metni) {
    static const QRegularExpression bas(QStringLiteral("^TR[0-9]{24}"));
    const QString iban = banka_aktarim::iban_ayikla(banka_metni);
    const QRegularExpressionMatch m = bas.match(iban);
    return m.hasMatch() ? m.captured(0) : QString();
}

// Files with another extension are not opened. The result is the first of the file's light texts,
// or empty when there is none.
QString _metin_al(const QString& yol) {
    const QString kucuk = yol.toLower();
    if (!kucuk.endsWith(QLatin1String(".pdf")) && !kucuk.endsWith(QLatin1String(".xlsx")) &&
        !kucuk.endsWith(QLatin1String(".xls")))
        return {};
    return banka_aktarim::hafif_metinler(yol).value(0);
}

// Judged by the name alone; the file is not opened. A PDF is a statement whatever it is called,
// and a workbook whose name holds both the plan words and MUAVIN counts as a plan, because that
// test comes first. Empty means an unsupported type.
QString dosya_turu(const QString& yol) {
    const QString kucuk = yol.toLower();
    if (kucuk.endsWith(QLatin1String(".pdf"))) return QStringLiteral("ekstre");
    if (!kucuk.endsWith(QLatin1String(".xls")) && !kucuk.endsWith(QLatin1String(".xlsx"))) return {};
    const QString ad = firma::arama_anahtari(QFileInfo(yol).completeBaseName());
    if (ad.contains(QLatin1String("HESAP")) && ad.contains(QLatin1String("PLAN"))) return QStringLiteral("plan");
    if (ad.contains(QLatin1String("MUAVIN"))) return QStringLiteral("muavin");
    return QStringLiteral("ekstre");
}

// Counts every plausible date written in the text, repeats included, but gathers the months as a
// set. "05.01.2024", "17.01.2024" and "02/03/2024" give {"2024-01 – 2024-03", 3}; dates of one
// month give that month without a dash. Without a date the result is an empty period and 0.
std::pair<QString, int> _donem_ve_adet(const QString& metin) {
    static const QRegularExpression tarih(QStringLiteral("\\b([0-9]{2})[./]([0-9]{2})[./]([0-9]{4})\\b"));
    int adet = 0;
    QSet<QString> aylar;
    for (auto it = tarih.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int ay = m.captured(2).toInt(), yil = m.captured(3).toInt();
        // Number groups that merely look like a date, such as a month of 13 or a year outside
        // 2000-2100, count neither as a movement nor towards the period.
        if (ay < 1 || ay > 12 || yil < 2000 || yil > 2100) continue;
        ++adet;
        // Year first and zero-padded, so the plain text sort below is also the order in time;
        // _donem_cakisiyor relies on this form when it reads the period back.
        aylar.insert(QString::asprintf("%04d-%02d", yil, ay));
    }
    if (aylar.isEmpty()) return {QString(), 0};
    QStringList sirali(aylar.begin(), aylar.end());
    sirali.sort();
    if (sirali.size() == 1) return {sirali.first(), adet};
    return {sirali.first() + QStringLiteral(" – ") + sirali.last(), adet};
}

// Finds the key as a whole number, not as part of a longer one. With the key "12/34" and the text
// "51234|1234", the hit at 1 is refused because a 5 stands before it, and the hit at 6 passes
// because "|" stands before it and the text ends after it. The text must come from _arama_metni,
// which drops slashes as the key does here.
bool _anahtar_gecer(const QString& duz, const QString& anahtar) {
    QString a = anahtar;
    a.remove(u'/');
    // An empty search text is found at position 0 of every string, so an empty key could otherwise
    // match an unrelated file.
    if (a.isEmpty()) return false;
    // Goes on one character after the last hit, not behind it, so that overlapping occurrences are
    // tried too.
    for (qsizetype i = duz.indexOf(a); i >= 0; i = duz.indexOf(a, i + 1)) {
        const qsizetype son = i + a.size();
        const bool once = i == 0 || !rakam(duz.at(i - 1));
        const bool sonra = son >= duz.size() || !rakam(duz.at(son));
        if (once && sonra) return true;
    }
    return false;
}

// Makes differently spaced and slashed spellings equal: "1234 / 5678901" becomes "12345678901".
QString _arama_metni(const QString& metin) {
    const QString katli = banka_aktarim::N(metin);
    QString d;
    d.reserve(katli.size());
    for (QChar c : katli) {
        // A line break is whitespace too, so it is tested first. It stays as "|" because digits
        // ending one line and digits starting the next would otherwise run together into a number
        // that stands nowhere in the file.
        if (c == u'\n') d += u'|';
        else if (!c.isSpace() && c != u'/') d += c;
    }
    return d;
}

// For an IBAN ending in 12345678901 the keys are the whole IBAN, "12345678901" and "1234/5678901".
// Any other length gives no keys, so such an account cannot be matched by identity.
QStringList _kimlik_anahtarlari(const QString& iban) {
    if (iban.size() != 26) return {};
    const QString son = iban.right(11);
    return {iban, son, son.left(4) + u'/' + son.mid(4)};
}

// ---- Candidates --------------------------------------------------------------------------------

QString YuklemeSonucu::durum_metni() const {
    // The failure part appears only when a file failed: three loaded and one failed give "3 ekstre
    // yüklendi · 1 dosya yüklenemedi".
    QString m = QStringLiteral("%1 ekstre yüklendi").arg(yuklenen.size());
    if (!hatalar.isEmpty()) m += QStringLiteral(" · %1 dosya yüklenemedi").arg(hatalar.size());
    return m;
}

namespace {

const QString PLAN_SEBEBI =
    QStringLiteral("Hesap planı görünüyor — ekstre olarak yüklenmez ('Hesap Planı Olarak Yükle' düğmesi)");
const QString MUAVIN_SEBEBI =
    QStringLiteral("Muavin görünüyor — ekstre olarak yüklenmez ('Muavin Olarak Yükle' düğmesi)");
const QString DESTEKSIZ_SEBEBI = QStringLiteral("Desteklenmeyen dosya türü (PDF/XLS/XLSX değil)");
const QString OKUNAMADI_SEBEBI = QStringLiteral("Dosya okunamadı (bozuk ya da boş olabilir)");
const QString KIMLIK_SEBEBI = QStringLiteral("Hesap kimliği (IBAN/şube-hesap) dosyada geçiyor");
const QString COK_KIMLIK_KALIBI = QStringLiteral("Birden çok hesabın kimliği geçiyor (%1) — hesabı siz seçin");
const QString EFT_KALIBI = QStringLiteral("EFT banka kodundan eşleşti (%1)");
const QString KAYITSIZ_IBAN_KALIBI =
    QStringLiteral("Dosyadaki IBAN kayıtlı değil: %1 — 'Banka Hesabı Tanımla…' ile ekleyin");
const QString TEK_HESAP_SEBEBI =
    QStringLiteral("Başlıkta hesap kimliği yok; firmanın tek banka hesabı — atamayı kontrol edin");
const QString BANKA_ADI_SEBEBI = QStringLiteral("Banka adı tuttu (kimlik yok) — atamayı kontrol edin");
const QString COK_BANKA_SEBEBI = QStringLiteral("Aynı/birden çok bankanın adı geçiyor — hesabı siz seçin");
const QString TANIDIK_YOK_SEBEBI = QStringLiteral("Dosyada tanıdık kimlik/banka adı yok — hesabı siz seçin");

const QString IDDIA_KALIBI =
    QStringLiteral("Aynı hesabı (%1) %2 dosya birden iddia ediyor — yalnız biri o hesaba yüklenebilir");
const QString FIS_EKI_KALIBI = QStringLiteral(
    "Bu EK hesabın fiş eki boş — yüklense de üretim durur. Önce 'Düzenle' ile fiş ekini doldurun (%1)");
const QString AYNI_DOSYA = QStringLiteral("Bu dosya zaten yüklü (içerik birebir aynı)");
const QString CAKISMA_KALIBI =
    QStringLiteral("Dönem, arşivdeki %1 dosyasıyla çakışıyor (%2 – %3) — aynı hareketler iki kez işlenebilir");

// Words of a bank name that say nothing of which bank it is.
const QSet<QString>& BOS_AD_KELIMELERI() {
    // Compared with words that kelimele has already folded, so a new entry must be written in that
    // folded form.
    static const QSet<QString> k{QStringLiteral("BANK"), QStringLiteral("BANKA"), QStringLiteral("BANKASI"),
                                 QStringLiteral("KATILIM"), QStringLiteral("TURKIYE")};
    return k;
}

// The name words of an account: folded words of its bank text before " - ", at least four
// characters long, none of the empty ones.
QStringList ad_kelimeleri(const QString& banka) {
    // Without " - " the whole text is used. An account whose name consists only of short or empty
    // words gets an empty list and is then never proposed by its bank name.
    const qsizetype tire = banka.indexOf(QLatin1String(" - "));
    QStringList l;
    for (const QString& k : banka_aktarim::kelimele(tire >= 0 ? banka.left(tire) : banka))
        if (k.size() >= 4 && !BOS_AD_KELIMELERI().contains(k) && !l.contains(k)) l << k;
    return l;
}

using hata_metni::ilk_satir;

// What the identity rules of one file decide.
void ata(DosyaAdayi& a, const QString& durum, const QString& sebep, const QString& kod = {}) {
    // Leaving out the code empties hesap_kodu, which keeps the file out of the checks of
    // kapilari_denetle until an account is chosen.
    a.durum = durum;
    a.sebep = sebep;
    a.hesap_kodu = kod;
}

} // namespace

// Returns one candidate for each path, in the given order. The rules run from the strongest
// evidence to the weakest, and the first that decides ends the file's turn, so their order is part
// of the result: only a registered identity gives ESLESTI, while the EFT code, the single account
// and the bank name give KONTROL at best.
QList<DosyaAdayi> dosyalari_incele(const QString& firma_adi, const QStringList& yollar) {
    // Prepared once: accounts, their identities, registered IBANs, EFT codes and name words.
    const QString dizin = firma::firma_dizini(firma_adi);
    const QList<banka_aktarim::BankaHesabi> hesaplar = firma::_sessiz(banka_aktarim::banka_hesaplari, dizin);
    const auto kimlikler = _kimlikler(hesaplar);
    QSet<QString> ibanlar;
    for (const auto& [h, anahtarlar] : kimlikler)
        if (!anahtarlar.isEmpty()) ibanlar.insert(anahtarlar.first());
    const banka_aktarim::BankaKodlari eft = banka_aktarim::banka_kodu_kimlikleri(hesaplar);
    QList<std::pair<QString, QStringList>> adlar;
    for (const banka_aktarim::BankaHesabi& h : hesaplar) adlar.append({h.kod, ad_kelimeleri(h.banka)});

    QList<DosyaAdayi> adaylar;
    for (const QString& yol : yollar) {
        DosyaAdayi a;
        a.yol = yol;
        a.ad = QFileInfo(yol).fileName();
        a.tur = dosya_turu(yol);
        // Plans, ledgers and unsupported files are settled by name and never read.
        if (a.tur != QLatin1String("ekstre")) {
            const QString sebep = a.tur == QLatin1String("plan")     ? PLAN_SEBEBI
                                  : a.tur == QLatin1String("muavin") ? MUAVIN_SEBEBI
                                                                     : DESTEKSIZ_SEBEBI;
            ata(a, DEGIL, sebep);
            adaylar << a;
            continue;
        }
        // Every sheet's light text; only their titles say whose statement it is: an IBAN, a
        // bank code or a bank name in a movement's description is a counterparty's.
        const QStringList metinler = banka_aktarim::hafif_metinler(yol);
        const QString metin = metinler.join(u'\n');
        // Nothing but whitespace in all sheets counts as unreadable. The type is overwritten
        // because dosya_turu saw only the name.
        if (metin.trimmed().isEmpty()) {
            a.tur = QStringLiteral("okunamadi");
            ata(a, DEGIL, OKUNAMADI_SEBEBI);
            adaylar << a;
            continue;
        }
        // The period and the count come from the full text of all sheets, movements included; the
        // identity rules below look at the titles only.
        std::tie(a.donem, a.hareket_sayisi) = _donem_ve_adet(metin);
        QStringList basliklar;
        // Each sheet's title is taken separately and joined by line breaks, which _arama_metni
        // keeps as "|", so numbers of two sheets cannot merge.
        for (const QString& m : metinler) basliklar << banka_aktarim::ekstre_basligi(m);
        const QString baslik = basliklar.join(u'\n');

        // Identity: registered IBANs and the forms derived from them.
        const QString duz = _arama_metni(baslik);
        QStringList eslesen;
        for (const auto& [h, anahtarlar] : kimlikler) {
            for (const QString& k : anahtarlar) {
                if (_anahtar_gecer(duz, k)) {
                    if (!eslesen.contains(h.kod)) eslesen << h.kod;
                    // One key is enough for an account, but the search goes on with the next
                    // account: a title naming two of them must end in SECIN, not with whichever
                    // comes first.
                    break;
                }
            }
        }
        if (eslesen.size() == 1) {
            ata(a, ESLESTI, KIMLIK_SEBEBI, eslesen.first());
            adaylar << a;
            continue;
        }
        if (eslesen.size() > 1) {
            ata(a, SECIN, COK_KIMLIK_KALIBI.arg(eslesen.join(QStringLiteral(", "))));
            adaylar << a;
            continue;
        }

        // The EFT bank code names a bank, not an account, and the code after "BANKA" may be the
        // counterparty's in a transfer line: it proposes the account, the user checks it.
        if (const auto h = banka_aktarim::banka_kodu_ara(baslik, eft, false)) {
            // The reason shows the EFT code taken from the matched account's IBAN, so the user can
            // compare it with the file.
            ata(a, KONTROL, EFT_KALIBI.arg(banka_aktarim::eft_kodu(h->iban)), h->kod);
            adaylar << a;
            continue;
        }

        // An IBAN that no account of the company has.
        QString kayitsiz;
        // This must come before the single-account rule; otherwise a statement with an
        // unregistered IBAN would be proposed for the company's only account. The title is
        // upper-cased because the pattern knows capitals only.
        for (auto it = _IBAN_DESEN().globalMatch(baslik.toUpper()); it.hasNext();) {
            QString iban = it.next().captured(0);
            // The hit may be grouped by spaces, while the registered IBANs are compared as solid
            // text.
            iban.remove(QRegularExpression(QStringLiteral("\\s")));
            if (!ibanlar.contains(iban)) {
                kayitsiz = iban;
                break;
            }
        }
        if (!kayitsiz.isEmpty()) {
            a.iban = kayitsiz;
            ata(a, HESAP_YOK, KAYITSIZ_IBAN_KALIBI.arg(kayitsiz));
            adaylar << a;
            continue;
        }

        // A title without an identity on a company with one account: that account, to check.
        if (hesaplar.size() == 1) {
            ata(a, KONTROL, TEK_HESAP_SEBEBI, hesaplar.first().kod);
            adaylar << a;
            continue;
        }

        // The bank's name only proposes.
        const QString katli = banka_aktarim::N(baslik);
        QStringList adi_gecen;
        for (const auto& [kod, kelimeler] : adlar) {
            for (const QString& k : kelimeler) {
                // Looks for the word anywhere in the folded title, so it is also found inside a
                // longer word.
                if (katli.contains(k)) {
                    if (!adi_gecen.contains(kod)) adi_gecen << kod;
                    break;
                }
            }
        }
        // Two accounts at the same bank share their name words, so both are hit and the user has
        // to choose.
        if (adi_gecen.size() == 1) ata(a, KONTROL, BANKA_ADI_SEBEBI, adi_gecen.first());
        else if (adi_gecen.size() > 1) ata(a, SECIN, COK_BANKA_SEBEBI);
        else ata(a, SECIN, TANIDIK_YOK_SEBEBI);
        adaylar << a;
    }
    return adaylar;
}

// Compares whole months, both ends included. The period "2024-01 – 2024-03" overlaps an archive
// range from 2024-03-15 to 2024-04-10, since both touch March, whatever the days. `bas` and `bit`
// must begin with yyyy-MM; a period without a month never overlaps.
bool _donem_cakisiyor(const QString& donem, const QString& bas, const QString& bit) {
    static const QRegularExpression ay(QStringLiteral("[0-9]{4}-[0-9]{2}"));
    QStringList aylar;
    for (auto it = ay.globalMatch(donem); it.hasNext();) aylar << it.next().captured(0);
    if (aylar.isEmpty()) return false;
    const QString d_bas = aylar.first(), d_bit = aylar.last();
    const QString a_bas = bas.left(7), a_bit = bit.left(7);
    return !(d_bas > a_bit) && !(a_bas > d_bit);
}

// Fills `engel` with the first obstacle found and `uyari` with a remark, and clears neither, so it
// counts on candidates that arrive with both empty.
void kapilari_denetle(const QString& firma_adi, QList<DosyaAdayi>& adaylar) {
    // The code decides, not how it was found: a file left at SECIN counts as soon as an account
    // has been set on it.
    const auto sayilir = [](const DosyaAdayi& a) { return !a.hesap_kodu.isEmpty() && a.durum != DEGIL; };

    // 1. One account claimed by several files.
    QMap<QString, int> iddialar;
    // Counted in a pass of its own, because the first claimant can only be marked once the total
    // is known; every claimant is marked, not just the later ones.
    for (const DosyaAdayi& a : adaylar)
        if (sayilir(a)) ++iddialar[a.hesap_kodu];
    for (DosyaAdayi& a : adaylar)
        if (sayilir(a) && iddialar.value(a.hesap_kodu) > 1)
            a.engel = IDDIA_KALIBI.arg(a.hesap_kodu, QString::number(iddialar.value(a.hesap_kodu)));

    // 2. The movement archive; one that cannot be read counts as empty.
    const firma::Firma f = firma::firma_bilgisi(firma_adi);
    // Stays an empty object when reading fails, so the overlap check finds nothing and the other
    // checks still run.
    altyapi::Json arsiv = altyapi::Json::object();
    try {
        if (const auto a = banka_aktarim::arsiv_oku(f.dizin); a && a->is_object()) arsiv = *a;
    } catch (...) {
        firma::_yutulan_hata("hareket arşivi", std::current_exception());
    }

    // 3. Per account.
    QHash<QString, firma::BankaHesabi> hesaplar;
    for (const firma::BankaHesabi& h : f.banka_hesaplari) hesaplar.insert(h.kod, h);
    for (DosyaAdayi& a : adaylar) {
        if (!sayilir(a) || !hesaplar.contains(a.hesap_kodu)) continue;
        const firma::BankaHesabi& h = hesaplar[a.hesap_kodu];
        // Concerns extra accounts only; the main one may have an empty `fis_eki`. A claim conflict
        // found above is kept.
        if (!h.ana && h.fis_eki.trimmed().isEmpty() && a.engel.isEmpty()) a.engel = FIS_EKI_KALIBI.arg(h.kod);
        // The same file would also overlap its own earlier entry in the archive, so the remaining
        // checks are skipped and the more exact remark stands.
        if (!h.ekstre_yolu.isEmpty() && QFileInfo(h.ekstre_yolu).isFile() && firma::_ayni_dosya(h.ekstre_yolu, a.yol)) {
            a.uyari = AYNI_DOSYA;
            continue;
        }
        // Movements another card's archive holds: the upload's own refusal, first line.
        if (a.engel.isEmpty())
            if (const QString c = firma::baska_kartta_cumlesi(firma_adi, a.yol, h); !c.isEmpty())
                a.engel = c.split(u'\n', Qt::SkipEmptyParts).value(1, c).trimmed();
        const std::string kod = h.kod.toStdString();
        if (!arsiv.contains(kod) || !arsiv[kod].is_object()) continue;
        // The conditional yields a temporary in both cases, a copy of the list or a null value,
        // and the const reference keeps it alive for the loop. Null is no array, so an account
        // without the list is skipped.
        const altyapi::Json& kaynaklar = arsiv[kod].contains("kaynaklar") ? arsiv[kod]["kaynaklar"] : altyapi::Json();
        if (!kaynaklar.is_array()) continue;
        for (const altyapi::Json& k : kaynaklar) {
            if (!k.is_object()) continue;
            const auto metin = [&k](const char* ad) {
                // A missing field or one that is no string reads as empty instead of raising.
                return k.contains(ad) && k[ad].is_string() ? QString::fromStdString(k[ad].get<std::string>()) : QString();
            };
            const QString bas = metin("bas"), bit = metin("bit");
            if (bas.isEmpty() || bit.isEmpty() || a.donem.isEmpty() || !_donem_cakisiyor(a.donem, bas, bit)) continue;
            const QString dosya = metin("dosya");
            // The first overlapping source is enough for the remark. All values go in with one arg
            // call, so a "%2" inside a file name is not taken for a placeholder.
            a.uyari = CAKISMA_KALIBI.arg(dosya.isEmpty() ? QStringLiteral("?") : dosya, bas, bit);
            break;
        }
    }
}

// Adds the cause to the general first line: "Ekstre okunamadı: x.pdf" followed by "HATA: bozuk"
// gives "Ekstre okunamadı: x.pdf — bozuk". Any other refusal is cut to its first non-empty line,
// and an empty one stays empty.
QString yukleme_nedeni(const QString& cumle) {
    const QStringList satirlar = cumle.split(u'\n', Qt::SkipEmptyParts);
    QString satir = satirlar.value(0).trimmed();
    if (satir.startsWith(u"Ekstre okunamadı: ") && satirlar.size() > 1) {
        QString neden = satirlar[1].trimmed();
        if (neden.startsWith(QLatin1String("HATA: "))) neden = neden.mid(6);
        satir += QStringLiteral(" — ") + neden;
    }
    return satir;
}

// Loads the files one after another, each on its own: a failed one is noted in `hatalar` and the
// next follows. The account comes from the pair, not from the candidate's hesap_kodu, and durum,
// engel and uyari are not looked at here, so the caller decides what to pass.
YuklemeSonucu yukle(const QString& firma_adi, const QList<std::pair<DosyaAdayi, QString>>& atamalar,
                    const Ilerleme& ilerleme) {
    // Lives until the function returns, so one lock spans the whole batch, and the account list is
    // read under it.
    const firma::CalismaKilidi kilit(firma::firma_dizini(firma_adi));
    const firma::Firma f = firma::firma_bilgisi(firma_adi);
    QHash<QString, firma::BankaHesabi> hesaplar;
    for (const firma::BankaHesabi& h : f.banka_hesaplari) hesaplar.insert(h.kod, h);
    YuklemeSonucu S;
    const int n = int(atamalar.size());
    for (int i = 0; i < n; ++i) {
        const auto& [aday, kod] = atamalar[i];
        const QString ad = aday.ad.isEmpty() ? QFileInfo(aday.yol).fileName() : aday.ad;
        // Reports the share finished before this file: four files give 0, 25, 50 and 75, and 100
        // is never reported from here. An empty list does not enter the loop, so `n` is never 0 in
        // the division.
        if (ilerleme) ilerleme(100 * i / n, QStringLiteral("%1/%2 · %3 yükleniyor…").arg(QString::number(i + 1), QString::number(n), ad));
        if (!hesaplar.contains(kod)) {
            S.hatalar.append({ad, QStringLiteral("hesap bulunamadı: %1").arg(kod)});
            continue;
        }
        try {
            const firma::Yukleme y = firma::ekstre_ekle(firma_adi, aday.yol, hesaplar[kod]);
            S.yuklenen.append({ad, kod});
            // Each account is listed once, however many of its files made outputs go.
            if (y.ciktilar_gitti() && !S.eskiyen.contains(kod)) S.eskiyen << kod;
        } catch (const DegerHatasi& e) {
            S.hatalar.append({ad, yukleme_nedeni(e.cumle())});
        } catch (const std::runtime_error& e) {
            // Exceptions of other kinds are not caught here and end the batch.
            S.hatalar.append({ad, ilk_satir(e)});
        }
    }
    return S;
}

} // namespace cekirdek::toplu_ekstre
