/*
 * Turns one argument list into one call of a job and gives that job's result back as the exit
 * code. Control runs from `main` through the option parser into `isi_calistir`, a ladder of tests
 * in which the first option that fits wins and the voucher upload is what remains. Jobs are called
 * through the table in `isler()`, so replacing a member changes the dispatch without touching the
 * ladder. The switches in `kipler()` are shared by the whole process and must be set before the
 * job is called. Bad arguments end in 2, a raised `Durdurma` in 1.
 */
#include "Velon_Gonder/velon_robot.h"

#include "Velon_Gonder/fis_gonder.h"
#include "Velon_Gonder/gib_robot.h"
#include "Velon_Gonder/kimlik_komutlari.h"
#include "Velon_Gonder/musteri_tablosu.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/pencere_isleri.h"
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/secenekler.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace velon_robot {

namespace {

Isler varsayilan_isler() {
    Isler i;
    i.tarayici_yardimi = [] { return velon_robot::tarayici_yardimi(); };
    i.oturum_kapat = [] { return velon_robot::oturum_kapat(); };
    i.pencere_konumla = [](bool goster) { return velon_robot::pencere_konumla(goster); };
    i.oturum_ac = [](const QString& tarayici, bool kimlikle, bool gizli) {
        return velon_robot::oturum_ac(tarayici, kimlikle, gizli);
    };
    i.oturum_tazele = [] { return velon_robot::oturum_tazele(); };
    i.oturum_durumu = [] { return velon_robot::oturum_durumu(); };
    i.musterileri_listele = [](const QString& ara) { return velon_robot::musterileri_listele(ara); };
    i.musteri_tablosu = [](const QString& yol, const QString& yil, const QStringList& siniflar) {
        return velon_robot::musteri_tablosu(yol, yil, siniflar);
    };
    i.rapor_indir = [](const QString& tur, const QString& hedef, const QString& firma, const QString& donem,
                       const QString& sirket_id, const EkAlanlar& ek) {
        return velon_robot::rapor_indir(tur, hedef, firma, donem, sirket_id, ek);
    };
    i.kimlik_tanimla = [] { return velon_robot::kimlik_tanimla(); };
    i.ikifa_tanimla = [] { return velon_robot::ikifa_tanimla(); };
    i.kimlik_unut = [] { return velon_robot::kimlik_unut(); };
    i.gonder = [](const GonderIstegi& g) { return velon_robot::gonder(g); };
    i.sablon_bul = [](const QString& ad) { return velon_robot::sablon_bul(ad); };
    // Reduces each installed browser to its name and key, the two values the help text prints.
    i.bulunan_tarayicilar = [] {
        QList<Tarayici> l;
        for (const KuruluTarayici& k : kurulu_tarayicilar()) l.append({k.ad, k.anahtar});
        return l;
    };
    // The saved key is looked up in the browser table to get its display name. A key the table
    // does not hold gives no value, and the help then prints no line about a saved choice.
    i.kayitli_tarayici = []() -> std::optional<Tarayici> {
        const QString anahtar = _tercih_oku();
        for (const TarayiciTanimi& t : tarayici_tablosu())
            if (t.anahtar == anahtar) return Tarayici{t.ad, t.anahtar};
        return std::nullopt;
    };
    return i;
}

// Writes the usage line and then the message to standard error. It returns the code instead of
// throwing, so a caller has to `return` its result or the run would go on with the bad arguments.
int arguman_hatasi(const QString& mesaj) {
    hata_yaz(kullanim_satiri());
    hata_yaz(PROGRAM_ADI + QStringLiteral(": hata: ") + mesaj);
    return ARGUMAN_HATASI;
}

const QString YUKLEME_KULLANIMI = QStringLiteral("kullanım: velon_robot <şablon.xlsx> --firma \"VELON'DAKİ AD\"");
const QString GIZLI_BAGLI = QStringLiteral(
    "--gizli ile --bagli birlikte olmaz: bağlı kipte tarayıcı kullanıcınındır. Bağlı kip zaten arka planda (kendi "
    "sekmesinde) çalışır.");
const QString GIZLI_SORMADAN = QStringLiteral(
    "--gizli ile --sormadan birlikte verilmeli: görünmez kipte onay sorulamaz, onayı çağıran katman vermiş olmalı.");

// Splits at commas, trims each part and drops blank ones: "a, ,b" gives "a" and "b", and an empty
// text gives an empty list.
QStringList virgulle(const QString& liste) {
    QStringList sonuc;
    for (const QString& p : liste.split(QLatin1Char(',')))
        if (!p.trimmed().isEmpty()) sonuc << p.trimmed();
    return sonuc;
}

// Steps 4-16 of the dispatch on a parsed command line.
int isi_calistir(const Secimler& s) {
    Isler& is = isler();
    Kipler& k = kipler();
    k.ARKA_PLAN = s.var(QStringLiteral("--arka-plan"));
    // The robot window's port, read once per run.
    k.BAGLANMA_PORTU = _kayitli_port();
    // Answered before the period is checked, so the browser help still appears next to a malformed
    // `--donem`.
    if (s.var(QStringLiteral("--yardim-tarayici"))) return is.tarayici_yardimi();
    // A period is a year: any other text would let Velon open a year of its own choice.
    if (const QString donem = s.deger(QStringLiteral("--donem"));
        s.var(QStringLiteral("--donem")) && !QRegularExpression(QStringLiteral("^\\d{4}$")).match(donem).hasMatch())
        return arguman_hatasi(QStringLiteral("--donem bir yıl olmalı (örneğin 2026): '%1'").arg(donem));
    const bool oturum_ac = s.var(QStringLiteral("--oturum-ac"));
    const bool oturum_kapat = s.var(QStringLiteral("--oturum-kapat"));
    const bool gizli = s.var(QStringLiteral("--gizli"));
    // Only the two session jobs get these switches here. The upload carries its own `gizli` and
    // `captcha_koprusu` inside the request instead.
    if (oturum_ac || oturum_kapat) {
        k.GIZLI = gizli;
        k.CAPTCHA_KOPRUSU = s.var(QStringLiteral("--captcha-koprusu"));
    }
    // Tested before `--oturum-ac`: when both options are given, the session is closed and none is
    // opened.
    if (oturum_kapat) return is.oturum_kapat();
    if (s.var(QStringLiteral("--pencere-gizle"))) return is.pencere_konumla(false);
    if (oturum_ac) {
        const int kod = is.oturum_ac(s.deger(QStringLiteral("--tarayici")), s.var(QStringLiteral("--kimlikle")), gizli);
        // The window is shown only after a sign-on that ended in `OTURUM_ACIK`. The exit code is
        // then that of the window job; after any other result the sign-on's own code is kept.
        if (kod == OTURUM_ACIK && s.var(QStringLiteral("--pencere-goster"))) return is.pencere_konumla(true);
        return kod;
    }
    if (s.var(QStringLiteral("--oturum-tazele"))) return is.oturum_tazele();
    if (s.var(QStringLiteral("--oturum-durumu"))) return is.oturum_durumu();
    // Chosen by the option's presence, so an empty search text still reaches the listing. The
    // customer table and the report below are chosen by a non-empty value, and an empty one falls
    // through to the later tests.
    if (s.var(QStringLiteral("--musteriler"))) return is.musterileri_listele(s.deger(QStringLiteral("--musteriler")));
    if (!s.deger(QStringLiteral("--musteri-tablosu")).isEmpty())
        return is.musteri_tablosu(s.deger(QStringLiteral("--musteri-tablosu")), s.deger(QStringLiteral("--yil")),
                                  virgulle(s.deger(QStringLiteral("--sinif"))));
    if (const QString tur = s.deger(QStringLiteral("--rapor-indir")); !tur.isEmpty())
        return is.rapor_indir(tur, s.deger(QStringLiteral("--hedef")), s.deger(QStringLiteral("--firma")),
                              s.deger(QStringLiteral("--donem")), s.deger(QStringLiteral("--sirket-id")), ek_alanlar(tur, s));
    // For the three credential jobs the exit code is 0 whenever the call returns; a `Durdurma`
    // raised inside still gives 1 through `main`.
    if (s.var(QStringLiteral("--tanimla"))) {
        is.kimlik_tanimla();
        return 0;
    }
    if (s.var(QStringLiteral("--2fa-tanimla"))) {
        is.ikifa_tanimla();
        return 0;
    }
    if (s.var(QStringLiteral("--unut"))) {
        is.kimlik_unut();
        return 0;
    }
    // The upload.
    GonderIstegi g;
    // Reached when no job option matched, so a command line without any options also lands here
    // and gets the upload's usage text.
    g.sablon = s.sablon;
    g.firma = s.deger(QStringLiteral("--firma"));
    if (g.sablon.isEmpty() || g.firma.isEmpty()) return arguman_hatasi(YUKLEME_KULLANIMI);
    // An existing file is taken as it is, even without the ending. A text that is no file but ends
    // in ".xlsx", in any letter case, is also passed on unchanged, so a mistyped file name is not
    // searched for as a company. Only other texts, such as "ALFA", are resolved to a company
    // folder and its voucher file.
    if (!QFileInfo(g.sablon).isFile() && !g.sablon.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        const QPair<QString, QString> bulunan = is.sablon_bul(g.sablon);
        yaz(QStringLiteral("Firma adı verildi (%1) → şablon: %2").arg(bulunan.first, bulunan.second));
        g.sablon = bulunan.second;
    }
    g.gizli = gizli;
    g.bagli = s.var(QStringLiteral("--bagli"));
    g.sormadan = s.var(QStringLiteral("--sormadan"));
    // The order decides the message: hidden together with attached is reported first, whether or
    // not `--sormadan` was given. Both checks come before the job is called, so a refused
    // combination starts no upload.
    if (g.gizli && g.bagli) return arguman_hatasi(GIZLI_BAGLI);
    if (g.gizli && !g.sormadan) return arguman_hatasi(GIZLI_SORMADAN);
    g.vergi_no = s.deger(QStringLiteral("--vergi-no"));
    g.donem = s.deger(QStringLiteral("--donem"));
    g.kimliksiz = s.var(QStringLiteral("--kimliksiz"));
    g.uye_no = s.deger(QStringLiteral("--uye-no"));
    g.sirket_id = s.deger(QStringLiteral("--sirket-id"));
    g.captcha_koprusu = s.var(QStringLiteral("--captcha-koprusu"));
    return is.gonder(g);
}

// Qt's network, socket and vault code needs an application object; a console or child run has
// none yet (the executable's robot mode dispatches before any is made).
std::unique_ptr<QCoreApplication> uygulama_nesnesi() {
    // A null result means that the process already has an application object, which stays with its
    // owner and is not destroyed here.
    if (QCoreApplication::instance()) return nullptr;
    // `QCoreApplication` keeps a reference to `argc` and uses the `argv` array for its whole life,
    // so these must be static; locals would be gone as soon as this function returns.
    static int argc = 1;
    static char ad[] = "Kalemto";
    static char* argv[] = {ad, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

Kipler& kipler() {
    static Kipler k;
    return k;
}

// The table is filled on the first call. Callers get a reference to that one object, so a replaced
// member is seen by each later dispatch.
Isler& isler() {
    static Isler i = varsayilan_isler();
    return i;
}

// Assigns into the existing objects, so references taken earlier stay valid and see the defaults.
// The port returns to 9222 and the measured `EKRAN_DISI` is forgotten; a registered tax-portal
// entry is left alone.
void isleri_sifirla() {
    isler() = varsayilan_isler();
    kipler() = Kipler{};
}

GibGirisi& gib_sorgu_girisi() {
    static GibGirisi g;
    return g;
}

// Fields with an empty value are left out, so a report cannot tell an option that was not given
// from one given empty. Field names depend on the kind: `--getir` becomes GIBDEN_GETIR for
// "beyanname-takip" but GETIR for "entegrasyon", and is ignored for other kinds.
EkAlanlar ek_alanlar(const QString& tur, const Secimler& s) {
    EkAlanlar ek;
    const auto koy = [&](const char* ad, const QString& deger) {
        if (!deger.isEmpty()) ek.append({QString::fromLatin1(ad), deger});
    };
    if (s.var(QStringLiteral("--kuru")) && tur == QLatin1String("hizli-fis")) ek.append({QStringLiteral("KURU"), QStringLiteral("1")});
    if (s.var(QStringLiteral("--liste-okunmadan")) && tur == QLatin1String("hizli-fis"))
        ek.append({QStringLiteral("LISTESIZ"), QStringLiteral("1")});
    if (tur == QLatin1String("isletme-detay") || tur == QLatin1String("beyanname-takip"))
        koy("YIL", s.deger(QStringLiteral("--yil")));
    if (tur == QLatin1String("beyanname-takip")) {
        if (s.var(QStringLiteral("--getir"))) ek.append({QStringLiteral("GIBDEN_GETIR"), QStringLiteral("1")});
        koy("INDIR", s.deger(QStringLiteral("--indir")));
        koy("ATLA", s.deger(QStringLiteral("--atla")));
        koy("INDIR_LISTE", s.deger(QStringLiteral("--indir-liste")));
        koy("DONEM_AY", s.deger(QStringLiteral("--donem-ay")));
        koy("DONEM_YIL", s.deger(QStringLiteral("--donem-yil")));
        koy("HEDEFLER", s.deger(QStringLiteral("--hedefler")));
    }
    if (tur == QLatin1String("entegrasyon")) {
        koy("PLAN", s.deger(QStringLiteral("--plan")));
        if (s.var(QStringLiteral("--getir"))) ek.append({QStringLiteral("GETIR"), QStringLiteral("1")});
    }
    // From here on the fields are not tied to a kind and go to whichever report is asked for.
    koy("TARIH_ILK", s.deger(QStringLiteral("--tarih-ilk")));
    koy("TARIH_SON", s.deger(QStringLiteral("--tarih-son")));
    koy("HESAP_KODU_ILK", s.deger(QStringLiteral("--hesap-ilk")));
    koy("HESAP_KODU_SON", s.deger(QStringLiteral("--hesap-son")));
    koy("FIS_TIPI", s.deger(QStringLiteral("--fis-tipi")));
    return ek;
}

int tarayici_yardimi() {
    const QStringList metin{
        QStringLiteral("HANGİ TARAYICI? — sık sorulan soru"),
        QString(),
        QStringLiteral("Edge de Chrome da çalışır. Ama kendi tarayıcınızda açık olan Velon oturumu kullanılamaz;"),
        QStringLiteral("bunun nedeni iki tarayıcı arasındaki fark değildir."),
        QStringLiteral("Sıradan bir tarayıcı penceresi dışarıdan bağlantı kabul etmez. Bu özellik tarayıcı"),
        QStringLiteral("başlarken açılmalıdır, çalışan bir pencereye sonradan eklenemez. Bu bir güvenlik"),
        QStringLiteral("önlemidir: yoksa her program tarayıcınızdaki oturumlara girebilirdi."),
        QStringLiteral("Bu yüzden Velon \"Velon'u Aç\" düğmesiyle (--oturum-ac) açılır: pencere bu özellik açık"),
        QStringLiteral("olarak başlar. Pencere sıradan bir tarayıcı penceresidir; Velon'u her zamanki gibi"),
        QStringLiteral("kullanırsınız."),
        QStringLiteral("Tarayıcıyı --oturum-ac --tarayici chrome (ya da edge) ile seçersiniz; seçim hatırlanır."),
        QStringLiteral("İlk girişte parolayı bir kez yazarsınız, tarayıcı hatırlayabilir: bu pencerenin kendi"),
        QStringLiteral("profili vardır, sizin profilinize, çerezlerinize ve yer imlerinize dokunulmaz."),
        QStringLiteral("Velon kendi tarayıcınızda da açık kalabilir, robot ona dokunmaz; ama gönderim her zaman"),
        QStringLiteral("\"Velon'u Aç\" ile açılan pencereden yapılır."),
    };
    for (const QString& s : metin) yaz(s);
    yaz();
    yaz(QStringLiteral("Bu bilgisayarda bulunanlar:"));
    // Calling an empty `std::function` throws, so a table whose browser members were left unset is
    // treated as having found none.
    const QList<Tarayici> bulunan = isler().bulunan_tarayicilar ? isler().bulunan_tarayicilar() : QList<Tarayici>{};
    if (bulunan.isEmpty()) yaz(QStringLiteral("  (hiçbiri bulunamadı — Edge ya da Chrome kurulu olmalı)"));
    for (const Tarayici& t : bulunan) yaz(QStringLiteral("  • %1  (--tarayici %2)").arg(t.ad, t.anahtar));
    if (isler().kayitli_tarayici)
        if (const std::optional<Tarayici> t = isler().kayitli_tarayici()) yaz(QStringLiteral("Kayıtlı tercihiniz: %1").arg(t->ad));
    return 0;
}

int main(const QStringList& argv) {
    // 1. Streams fit for a pipe, for every run.
    akislari_hazirla();
    // Held outside the `try` block, so the object outlives the job and also the handler that
    // writes the stop message.
    const std::unique_ptr<QCoreApplication> uygulama = uygulama_nesnesi();
    try {
        // 2. The tax-portal robot takes everything behind a leading --gib-sorgu.
        if (!argv.isEmpty() && argv.first() == GIB_SORGU) {
            // Registration has to come before the entry is read, since the entry starts empty and
            // an empty one ends the run with 2.
            gib_robot::kaydet();
            const GibGirisi& gib = gib_sorgu_girisi();
            if (!gib) {
                yaz(GIB_YOK);
                return ARGUMAN_HATASI;
            }
            // Only the leading flag is removed. The rest skips this robot's option parser, and the
            // mode switches are not set for it.
            return gib(argv.mid(1));
        }
        // 3. The options.
        Secimler s;
        // The inner handler covers parsing alone and turns `ArgumanHatasi` into 2. A `Durdurma`
        // goes to the outer handler, whichever stage raised it.
        try {
            s = secenekleri_coz(argv);
        } catch (const ArgumanHatasi& h) {
            return arguman_hatasi(h.mesaj());
        }
        if (s.yardim) {
            yaz(yardim_metni());
            return 0;
        }
        return isi_calistir(s);
    } catch (const Durdurma& d) {
        hata_yaz(d.mesaj());
        return 1;
    }
}

} // namespace velon_robot
