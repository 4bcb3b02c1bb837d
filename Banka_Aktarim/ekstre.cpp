/*
 * Finds a bank account's statement file, picks the reader for it and keeps the results in a small
 * process cache. The finder tries tiers of name patterns, PDF before Excel, and stops with advice
 * when it meets a format that cannot be read. Reading goes from the cached entry point to the
 * uncached one, which chooses a reader by content and then checks that the statement belongs to
 * the expected account. The cache is shared by all threads behind one mutex, which is not held
 * while a file is being read. The column roles and note texts here give the readers one common
 * vocabulary.
 */
#include "Banka_Aktarim/ekstre.h"
#include "Altyapi/dis_kitap.h"
#include "Altyapi/sistem.h"

#include "Banka_Aktarim/ekstre_excel.h"
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "Banka_Aktarim/kurallar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace banka_aktarim {

// ---- Column roles ------------------------------------------------------------------------------

namespace {

// Like its two neighbours, compares text as it stands, so `m` has to be folded already and the
// literals must be plain ASCII in the folded spelling.
bool bas_biri(const QString& m, std::initializer_list<const char*> onekler) {
    for (const char* o : onekler)
        if (m.startsWith(QLatin1String(o)))
            return true;
    return false;
}

bool icerir_biri(const QString& m, std::initializer_list<const char*> parcalar) {
    for (const char* p : parcalar)
        if (m.contains(QLatin1String(p)))
            return true;
    return false;
}

// Whole-text comparison for headers too short to search for: "BA" is also the start of "BAKIYE".
bool esit_biri(const QString& m, std::initializer_list<const char*> metinler) {
    for (const char* p : metinler)
        if (m == QLatin1String(p))
            return true;
    return false;
}

} // namespace

// The first matching test wins, so the order of the tests is part of the rule; a new one has to be
// placed with the later ones in mind.
QString _gnl_rol(const QString& baslik) {
    // Folded as every reader of an outside table folds a header: letters, blanks, line breaks.
    const QString m = altyapi::baslik_katla(baslik);
    // A foreign-currency amount beside the lira one is left out (the reader's note names it).
    if (doviz_tutari_basligi(m))
        return {};
    // Ahead of the balance test, because "EK HESAP BAKIYESI" holds "BAKIYE" too and would pass for
    // the normal balance.
    if (m.contains(QLatin1String("EK HESAP")))
        return QStringLiteral("ek");
    if (m.startsWith(QLatin1String("VALOR")))
        return QStringLiteral("valor");
    if (bas_biri(m, {"TARIH", "ISLEM TARIH", "MUH TARIH", "MUHASEBE TARIH", "MUAMELE TARIH", "KAYIT TARIH"}))
        return QStringLiteral("tarih");
    if (icerir_biri(m, {"ACIKLAMA", "IZAHAT", "ISLEM ADI"}))
        return QStringLiteral("aciklama");
    // Ahead of the debit, credit and amount tests, so that "ALACAK BAKIYE" or "BAKIYE TUTARI"
    // counts as a balance and not as a movement.
    if (m.contains(QLatin1String("BAKIYE")))
        return QStringLiteral("bakiye");
    if (m.startsWith(QLatin1String("BORC")) || m.contains(QLatin1String("CIKIS")))
        return QStringLiteral("borc");
    if (m.startsWith(QLatin1String("ALACAK")) || m.contains(QLatin1String("GIRIS")))
        return QStringLiteral("alacak");
    // Comes after debit and credit: "BORC TUTARI" has already become "borc" here, and what remains
    // is a single amount column.
    if (icerir_biri(m, {"TUTAR", "MEBLAG", "MIKTAR"}))
        return QStringLiteral("tutar");
    if (esit_biri(m, {"B/A", "BA", "B\\A"}))
        return QStringLiteral("yon");
    if (icerir_biri(m, {"ISLEM TIPI", "HAREKET TIPI"}) || esit_biri(m, {"ETIKET", "TUR"}))
        return QStringLiteral("tip");
    if (icerir_biri(m, {"KARSI TARAF", "KARSI HESAP", "KARSI UNVAN", "KARSI IBAN"}) || bas_biri(m, {"GONDEREN", "ALICI"}))
        return QStringLiteral("karsi");
    return {};
}

// Folds the header itself because it is also called with raw headers; `_gnl_rol` hands it a text
// that is folded already.
bool doviz_tutari_basligi(const QString& baslik) {
    const QString m = altyapi::baslik_katla(baslik);
    return m.contains(QLatin1String("TUTAR")) && (m.contains(QLatin1String("DOVIZ")) || m.contains(QLatin1String("DVZ")));
}

// ---- Finding -----------------------------------------------------------------------------------

namespace {

// The file name without its last extension, folded and without blanks, so "HESAP OZETI" and
// "HESAPOZETI" compare alike. Underscores stay, and the patterns below rely on them.
QString ad_katli(const QString& yol) {
    return N(QFileInfo(yol).completeBaseName()).remove(QLatin1Char(' '));
}

bool excel_mi(const QString& yol) { return uzanti_mi(yol, ".xls") || uzanti_mi(yol, ".xlsx"); }

// `_XL_EKSTRE_AD`: a statement word in the folded name.
bool ekstre_adli(const QString& yol) {
    const QString a = ad_katli(yol);
    return a.contains(QLatin1String("HAREKET")) || a.contains(QLatin1String("EKSTRE")) ||
           a.contains(QLatin1String("HESAPOZETI"));
}

} // namespace

QString ekstre_dizini(const QString& dizin, const QString& hesap_kodu) {
    const QString e = QDir(dizin).filePath(ALT_EKSTRE);
    // The code becomes a folder name, so it goes through `hesap_kodu_denetle` before it is joined
    // to the path.
    return hesap_kodu.isEmpty() ? e : QDir(e).filePath(hesap_kodu_denetle(hesap_kodu));
}

QString ana_hesap_kodu(const QString& dizin) {
    try {
        const QStringList yollar = kural_yollari(dizin);
        if (yollar.isEmpty())
            return {};
        const Json j = json_oku(yollar.first());
        return json_metin(json_al(json_al(j, "banka_hesabi"), "kod"));
    } catch (...) {
        // Swallows every exception on purpose: a broken rule file must not stop the search for a
        // statement. With the empty result, `ekstre_bul` treats any code it is given as that of
        // another account.
        return {};
    }
}

bool _ekstre_adayi_mi(const QString& yol) {
    const QString a = ad_katli(yol);
    if (a.startsWith(QLatin1String("~$")) || a.startsWith(QLatin1String("HESAP_PLANI")))
        return false;
    if (a.contains(QLatin1String("_BANKA_AKTARIM")) || a.contains(QLatin1String("_POS_MASRAFI")))
        return false;
    return true;
}

// Built once and returned by reference, which stays valid for the rest of the process. The keys
// have to match the texts `_gnl_rol` returns, or `rol_adi` shows the bare key.
const QList<QPair<QString, QString>>& SUTUN_ROLLERI() {
    static const QList<QPair<QString, QString>> r = {
        {QStringLiteral("tarih"), QStringLiteral("Tarih")},
        {QStringLiteral("valor"), QStringLiteral("Valör (kullanılmaz)")},
        {QStringLiteral("aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("tutar"), QStringLiteral("Tutar")},
        {QStringLiteral("borc"), QStringLiteral("Borç")},
        {QStringLiteral("alacak"), QStringLiteral("Alacak")},
        {QStringLiteral("bakiye"), QStringLiteral("Bakiye")},
        {QStringLiteral("ek"), QStringLiteral("Ek Hesap (KMH) Bakiyesi")},
        {QStringLiteral("yon"), QStringLiteral("Yön (B/A)")},
        {QStringLiteral("tip"), QStringLiteral("İşlem Tipi")},
        {QStringLiteral("karsi"), QStringLiteral("Karşı Taraf")},
    };
    return r;
}

QString rol_adi(const QString& rol) {
    for (const auto& [kod, ad] : SUTUN_ROLLERI())
        if (kod == rol) return ad;
    return rol;
}

QString okuyucu_notu(const QString& satir) {
    QString t = satir.trimmed();
    // The mark is six characters long, hence `mid(6)`; the second trim removes the blank after it.
    if (t.startsWith(QStringLiteral("BİLGİ:")))
        t = t.mid(6).trimmed();
    return t;
}

QString doviz_tutari_notu(const QString& doviz_basligi, const QString& tl_basligi) {
    return QStringLiteral("'%1' sütunu (döviz tutarı) okunmadı, TL tutar '%2' sütunundan").arg(doviz_basligi, tl_basligi);
}

QString okunmayan_sutunlar_notu(const QStringList& basliklar) {
    if (basliklar.isEmpty())
        return {};
    QStringList l;
    for (const QString& b : basliklar)
        l << QLatin1Char('\'') + b + QLatin1Char('\'');
    return QStringLiteral("okunmayan %1: %2")
        .arg(basliklar.size() == 1 ? QStringLiteral("sütun") : QStringLiteral("sütunlar"), l.join(QStringLiteral(", ")));
}

namespace {

// The start of a file as text (what tells an MT940 or a camt.053 file apart); empty when it
// cannot be read.
QByteArray dosya_basi(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 64 KB, so a large file is not loaded just to tell its kind; marks further on
    // are not seen.
    return f.read(64 * 1024);
}

// What a text export of a statement is by its contents: "mt940", "camt" or empty text.
QString metin_ekstre_turu(const QString& yol) {
    const QByteArray b = dosya_basi(yol);
    if (b.contains("camt.053") || b.contains("BkToCstmrStmt"))
        return QStringLiteral("camt");
    // Asks for two marks together, an opening one and a balance or movement tag, so that an
    // ordinary text with ":20:" in it is not taken for MT940.
    if ((b.startsWith(":20:") || b.contains("\n:20:") || b.contains("{4:")) && (b.contains(":60F:") || b.contains(":61:")))
        return QStringLiteral("mt940");
    return {};
}

// A statement in a kind no reader takes, the way out the same for each: the bank's own Excel or
// PDF download of the same period.
QString indirin(const QString& ne, const QString& ad, const QString& yol) {
    // Returns the sentence and leaves the throwing to the caller. The three texts go into one
    // `arg` call, so a "%1" inside a file name is not replaced.
    return QStringLiteral("HATA: '%1' %2; banka ekstresi Excel (.xlsx, .xls) ya da PDF olarak okunur: %3\n"
                          "  Çözüm: bankanın internet şubesinden aynı dönemin hesap hareketlerini Excel ya da PDF "
                          "olarak indirip yükleyin.")
        .arg(ad, ne, yol);
}

} // namespace

bool baska_bicimli_mi(const QString& yol) {
    for (const char* u : {".ods", ".csv", ".sta", ".940", ".mt940"})
        if (uzanti_mi(yol, u))
            return true;
    // Only .txt and .xml files are opened; for the extensions above, the name is enough.
    return (uzanti_mi(yol, ".txt") || uzanti_mi(yol, ".xml")) && !metin_ekstre_turu(yol).isEmpty();
}

QString baska_bicimli_ekstre(const QString& yol) {
    const QString ad = QFileInfo(yol).fileName();
    const QString tur = metin_ekstre_turu(yol);
    // Contents and the MT940 extensions come first, so a .txt holding MT940 is named as MT940 and
    // not as plain text.
    if (tur == u"mt940" || uzanti_mi(yol, ".sta") || uzanti_mi(yol, ".940") || uzanti_mi(yol, ".mt940"))
        return indirin(QStringLiteral("bir MT940 (SWIFT) ekstre dosyası"), ad, yol);
    if (tur == u"camt")
        return indirin(QStringLiteral("bir camt.053 (ISO 20022 XML) ekstre dosyası"), ad, yol);
    if (uzanti_mi(yol, ".xml"))
        return indirin(QStringLiteral("bir XML dosyası"), ad, yol);
    if (uzanti_mi(yol, ".txt"))
        return indirin(QStringLiteral("bir düz metin (.txt) dosyası"), ad, yol);
    if (uzanti_mi(yol, ".ods"))
        return QStringLiteral("HATA: '%1' bir OpenDocument (LibreOffice Calc) tablosu; banka ekstresi Excel (.xlsx, .xls) "
                              "ya da PDF olarak okunur: %2\n"
                              "  Çözüm: dosyayı LibreOffice Calc'ta açıp 'Farklı Kaydet' ile 'Excel 2007-365 (.xlsx)' "
                              "biçiminde kaydedin ve .xlsx dosyasını yükleyin.")
            .arg(ad, yol);
    // The fallback without a test of its own: whatever matched nothing above is called a CSV file.
    // Callers should therefore pass only the kinds `ekstre_bul` filters for.
    return QStringLiteral("HATA: '%1' bir CSV (ayraçlı düz metin) dosyası; banka ekstresi Excel (.xlsx, .xls) ya da PDF "
                          "olarak okunur: %2\n"
                          "  Çözüm: dosyayı Excel ya da LibreOffice Calc'ta Türkçe ayarlarla açın (tarihler gg.aa.yyyy, "
                          "tutarlar 1.234,56 görünmeli) ve 'Excel Çalışma Kitabı (.xlsx)' olarak kaydedip yükleyin.")
        .arg(ad, yol);
}

QString ekstre_bul(const QString& dizin, const QString& hesap_kodu) {
    // Giving the main account's own code is the same as giving none.
    const bool baska = !hesap_kodu.isEmpty() && hesap_kodu != ana_hesap_kodu(dizin);
    const QString klasor = ekstre_dizini(dizin, baska ? hesap_kodu : QString());
    // Another account is searched in its own subfolder alone, so that it cannot pick up the main
    // account's statement from the company folder.
    const QStringList yerler = baska ? QStringList{klasor} : QStringList{dizin, klasor};

    const auto pdf = [](const QString& f) { return uzanti_mi(f, ".pdf"); };
    // The tiers run from the most telling name to any PDF in the statement folder, and the first
    // one with a match decides. Since all PDF tiers are tried before Excel, a "rapor.pdf" in that
    // folder wins over an "ekstre.xlsx" beside it.
    const QList<QStringList> pdf_kademeleri = {
        dosya_sec(yerler, [&](const QString& f) { return uzanti_mi(f, "hesapozeti.pdf"); }),
        dosya_sec(yerler, [&](const QString& f) { return pdf(f) && ekstre_adli(f); }),
        dosya_sec({klasor}, pdf),
    };
    for (const QStringList& k : pdf_kademeleri)
        if (auto s = son_yol(k))
            return duz_dosya_sart(*s);

    // Both tiers leave out lock files, charts and generated workbooks. In the company folder the
    // name has to hold a statement word; in the statement folder any name will do.
    const QList<QStringList> excel_kademeleri = {
        dosya_sec(yerler, [](const QString& f) { return excel_mi(f) && _ekstre_adayi_mi(f) && ekstre_adli(f); }),
        dosya_sec({klasor}, [](const QString& f) { return excel_mi(f) && _ekstre_adayi_mi(f); }),
    };
    for (const QStringList& k : excel_kademeleri)
        if (auto s = son_yol(k))
            return duz_dosya_sart(*s);

    // A table saved in another format is there, but no reader takes it: named as what it is.
    for (const QString& f : dosya_sec({klasor}, [](const QString& f) {
             // Takes .txt and .xml files whatever they hold, so the user hears about the file that
             // is there instead of "not found". The loop throws on its first match.
             return baska_bicimli_mi(f) || uzanti_mi(f, ".txt") || uzanti_mi(f, ".xml");
         }))
        throw altyapi::MotorDurdu(baska_bicimli_ekstre(f));

    throw altyapi::MotorDurdu(
        QStringLiteral("HATA: banka ekstresi bulunamadı: %1\nEkstreyi (PDF ya da Excel) %2 altına koyun — adı serbest. "
                       "Firma köküne konacaksa adında 'hesap hareketleri'/'ekstre' geçmeli.")
            .arg(dizin, QFileInfo(klasor).fileName()));
}

// ---- Reading through the cache -------------------------------------------------------------------

namespace {

// One statement as read, together with the reader's notes, which are replayed on a hit so that the
// caller sees the same lines as on a first read.
struct OnbellekGirdisi {
    DosyaImzasi imza;
    HareketListesi hareketler;
    QStringList notlar;
};

// `m` guards `girdiler`; hold it for every access to the list.
struct EkstreOnbellegi {
    std::mutex m;
    QList<OnbellekGirdisi> girdiler;  // oldest first
};

// Atomic because `ekstre_oku` reads it without taking the cache's mutex.
std::atomic<bool> ekstre_onbellegi_acik{true};

EkstreOnbellegi& ekstre_onbellegi() {
    static EkstreOnbellegi o;
    return o;
}

// Registers the emptying function under the name "ekstre" once per process, when the first
// statement is about to be stored; later calls do nothing.
void kaydi_ac() {
    static std::once_flag bayrak;
    std::call_once(bayrak, [] { onbellek_kaydet(QStringLiteral("ekstre"), &ekstre_onbellegi_dus); });
}

} // namespace

void ekstre_onbellegi_kullan(bool kullan) {
    ekstre_onbellegi_acik = kullan;
    // The flag goes down before the list is emptied, so reads that start from here on store
    // nothing.
    if (!kullan) ekstre_onbellegi_dus();
}

void ekstre_onbellegi_dus() {
    auto& o = ekstre_onbellegi();
    // The mutex is not recursive: calling this function while already holding it would lock up the
    // thread.
    std::lock_guard<std::mutex> k(o.m);
    o.girdiler.clear();
}

namespace {

// `hafif`: the file's light texts where its reader kept them.
HareketListesi okuyucuya(const QString& yol, const altyapi::Cikti& cikti, const std::optional<EkstreHesabi>& hesap,
                         std::optional<QStringList>& hafif) {
    // By content first: an XLSX named .xls, an .xls named .xlsx or a PDF under an Excel name
    // goes to the reader of what it is; a file of any other kind, by its name.
    const std::optional<altyapi::IcerikTuru> tur = altyapi::dosya_icerigi(yol);
    if (tur && altyapi::calisma_kitabi_mi(*tur))
        return _ekstre_oku_excel(yol, cikti, hesap, &hafif);
    // The PDF reader needs a definite account, so a missing one is worked out from the path here,
    // while the Excel reader receives the optional as it is. This branch leaves `hafif` unset.
    if (tur == altyapi::IcerikTuru::Pdf)
        return _ekstre_oku_pdf(yol, cikti, hesap ? *hesap : ekstre_hesabi(yol));
    // Reached when the content is neither a workbook nor a PDF; the extension then picks the
    // reader.
    if (excel_mi(yol))
        return _ekstre_oku_excel(yol, cikti, hesap, &hafif);
    return _ekstre_oku_pdf(yol, cikti, hesap ? *hesap : ekstre_hesabi(yol));
}

} // namespace

HareketListesi _ekstre_oku_ham(const QString& yol, const altyapi::Cikti& cikti, const std::optional<EkstreHesabi>& hesap) {
    std::optional<QStringList> hafif;
    HareketListesi l;
    try {
        l = okuyucuya(yol, cikti, hesap, hafif);
    } catch (const altyapi::MotorDurdu& d) {
        // A file of another account or another currency that its reader could not read (an
        // amount "-131,03 USD" is no lira amount) is refused as such.
        if (d.cumle().section(u'\n', 0, 0).contains(QStringLiteral("okunamadı")))
            hesap_sart(yol, hesap ? *hesap : ekstre_hesabi(yol));
        // The account check above did not stop, so the reader's own error goes on unchanged. Had
        // it thrown, its sentence would have replaced this one.
        throw;
    }
    // What the reader took is the account's statement only when no title says otherwise.
    hesap_sart(yol, hesap ? *hesap : ekstre_hesabi(yol), hafif);
    return l;
}

// Looks up the file's signature, otherwise reads the file, and stores the result. Two threads may
// read the same file at the same time; the later one then replaces the earlier one's entry. A read
// that throws stores nothing.
HareketListesi ekstre_oku(const QString& yol, const altyapi::Cikti& cikti) {
    // Taken before the read, so the entry is filed under the state the file had when reading
    // began. Without a signature the cache is neither searched nor filled.
    const std::optional<DosyaImzasi> imza = ekstre_onbellegi_acik ? _dosya_imzasi(yol) : std::nullopt;
    auto& o = ekstre_onbellegi();
    if (imza) {
        std::optional<OnbellekGirdisi> bulunan;
        {
            // Held for the search and the copy alone. The notes go out after it is released,
            // because `cikti` is the caller's code and may take long or come back here.
            std::lock_guard<std::mutex> k(o.m);
            for (const OnbellekGirdisi& g : o.girdiler)
                if (g.imza == *imza) {
                    bulunan = g;  // a deep copy: Hareket holds values only
                    break;
                }
        }
        if (bulunan) {
            for (const QString& s : bulunan->notlar)
                cikti(s);
            // QList shares its data between copies until one is written to; detaching gives the
            // caller a list apart from the cached one.
            bulunan->hareketler.detach();
            return std::move(bulunan->hareketler);
        }
    }

    QStringList notlar;
    // Collects the notes so that they can be stored with the movements. They reach `cikti` only
    // after a successful read.
    const altyapi::Cikti toplayici([&notlar](const QString& s) { notlar << s; });
    HareketListesi okunan = _ekstre_oku_ham(yol, toplayici);
    // A long-lived process gives the workbook or PDF read back to the system; a program that
    // reads its statement once (no cache) goes on to take that memory again at once.
    if (ekstre_onbellegi_acik) altyapi::bos_bellegi_birak();
    for (const QString& s : notlar)
        cikti(s);

    if (imza) {
        kaydi_ac();
        OnbellekGirdisi g{*imza, okunan, notlar};
        // Separates the stored list from `okunan`, which is returned below and which later stages
        // fill in.
        g.hareketler.detach();
        std::lock_guard<std::mutex> k(o.m);
        // Another thread may have stored the same file in the meantime; removing its entry keeps
        // each signature in the list once.
        o.girdiler.erase(std::remove_if(o.girdiler.begin(), o.girdiler.end(),
                                        [&](const OnbellekGirdisi& e) { return e.imza == *imza; }),
                         o.girdiler.end());
        // Makes room before appending: with six entries the first is dropped and the new one is
        // again the sixth. A hit does not move an entry, so the one stored earliest goes first,
        // however often it is used.
        while (o.girdiler.size() >= _EKSTRE_ONBELLEK_SINIRI)
            o.girdiler.removeFirst();
        o.girdiler.append(std::move(g));
    }
    return okunan;
}

} // namespace banka_aktarim
