// The invoice voucher definition: default and stored sides, the balance test, the document type
// codes office-wide and per company, and the withheld-VAT account.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
using test_destek::FirmaKurucu;

namespace {

// The company that Ortam creates and that the tests read and write by default.
const QString F = QStringLiteral("DEMO");

Json js(const char* metin) { return Json::parse(metin); }

// 360 is a heading because accounts lie under it, which the refusal test needs. Of its two
// children only 360.01 is named after VAT, so the suggestion has exactly one candidate.
const QList<QPair<QString, QString>> PLAN{{"153.01", "TİCARİ MAL"},
                                          {"360", "ÖDENECEK VERGİLER"},
                                          {"360.01", "SORUMLU SIFATIYLA KDV"},
                                          {"360.02", "GELİR VERGİSİ STOPAJI"},
                                          {"320.01", "SATICI"}};

// A temporary data root with one company and its chart. The member order matters: kok is built
// before the company and destroyed after it, so the folder exists for as long as f does.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    // The settings are applied once the temporary root stands, and the cached rules are dropped
    // before the company is created, so that nothing read by an earlier test answers for this one.
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
    }
    // Runs before the members are destroyed. Each test makes a company of the same name, so rules
    // left in the cache could otherwise be taken for those of the next one.
    ~Ortam() { fa::onbellegi_dus(); }
    // Puts the record into the rules file as it is, around the checks of tanim_yaz. That is how
    // tests plant values and older shapes that the regular writer would refuse or tidy up.
    void sakla(const Json& tanim) const {
        fa::_kural_yaz(F, [&](Json& d) { d["fis_tanimi"] = tanim; });
    }
};

// Lists the sides in the order of BACAKLAR: base, VAT, other taxes, withholding, total. A role
// absent from the map shows as an empty string, just like a blank side.
QStringList taraflar(const ff::Taraflar& t) {
    QStringList l;
    for (const QString& r : ff::BACAKLAR()) l << t.value(r);
    return l;
}

// The reverse of taraflar, with the same positions. A list that is too short leaves the remaining
// roles blank.
ff::Taraflar taraf(const QStringList& l) {
    ff::Taraflar t;
    for (int i = 0; i < int(ff::BACAKLAR().size()); ++i) t[ff::BACAKLAR()[i]] = l.value(i);
    return t;
}

// Returns the sentence of a DegerHatasi, or an empty string when nothing was thrown. Any other
// exception passes through and fails the test, so an unexpected error is not mistaken for a
// refusal.
QString hata(const std::function<void()>& f) {
    try {
        f();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    }
    return {};
}

} // namespace

// Follows the definition from defaults through storage and back. The pure rules on sides, labels
// and suggestions are tested on values alone; the rest goes through a fresh Ortam, writes with the
// regular functions or sakla, and then examines both what tanim_oku returns and the JSON that was
// stored.
class TstFaturaFisTanim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reading has to work without a record, without a company and with a damaged record, and must
    // give a usable set of sides each time.
    void varsayilan_ve_kayitli_taraflar() {
        Ortam o;
        ff::FisTanimi t = ff::tanim_oku(F);
        // kayitli tells defaults from a stored definition; the sides alone could not, since a user
        // may have saved the same ones.
        QVERIFY(!t.kayitli);
        QCOMPARE(taraflar(t.alis), (QStringList{"B", "B", "B", "A", "A"}));
        QCOMPARE(taraflar(t.satis), (QStringList{"A", "A", "A", "", "B"}));
        // An empty company is no error when reading. tanim_yaz, in contrast, refuses it.
        QCOMPARE(taraflar(ff::tanim_oku({}).alis), (QStringList{"B", "B", "B", "A", "A"}));
        // Covers a padded word, a blank, an unknown letter and a lower-case letter on the purchase
        // side, with no withholding side at all. The sales record holds nothing but a withholding
        // side.
        o.sakla(js(R"({"alis": {"matrah": " borç", "kdv": "", "diger": "x", "toplam": "b"}, "satis": {"tevkifat": "A"}})"));
        t = ff::tanim_oku(F);
        QVERIFY(t.kayitli);
        // The word and the lower-case letter become B, the unknown one becomes blank rather than a
        // default. The absent withholding side is derived from the total, which is B here.
        QCOMPARE(taraflar(t.alis), (QStringList{"B", "", "", "B", "B"}));
        // Roles absent from the sales record take their defaults, and the stored withholding side
        // is ignored.
        QCOMPARE(taraflar(t.satis), (QStringList{"A", "A", "A", "", "B"}));
    }

    // The balance check books sample invoices with the given sides. In the ordinary one, VAT of 20
    // and 105 of base and other taxes face a total of 125. In the withheld one, 120 faces 10
    // withheld plus a total of 110, so the withheld leg must share the side of the total.
    void denge() {
        // A blank withholding side follows the total. With the total blank as well, the next line
        // expects A for a purchase whose base is on B.
        QCOMPARE(ff::tevkifat_tarafi(taraf({"B", "B", "B", "", "B"}), "alis"), QStringLiteral("B"));
        QCOMPARE(ff::tevkifat_tarafi(taraf({"B", "B", "B", "", ""}), "alis"), QStringLiteral("A"));
        // A sale has no withholding leg, so the side given here is dropped.
        QCOMPARE(ff::tevkifat_tarafi(taraf({"A", "A", "A", "B", "B"}), "satis"), QString());
        // A blank total is reported before any sums are made, since no balance could be stated
        // without it.
        QCOMPARE(ff::denge_sorunu(taraf({"B", "B", "B", "A", ""}), "alis"),
                 QStringLiteral("Toplam tutar (cari) bacağının tarafı (borç/alacak) seçilmeli."));
        // Turning every side round keeps the voucher balanced, so a fully mirrored purchase is
        // accepted.
        QCOMPARE(ff::denge_sorunu(taraf({"A", "A", "A", "B", "B"}), "alis"), QString());
        // VAT on the wrong side leaves 105 on the debit and puts 20 + 125 = 145 on the credit.
        QCOMPARE(ff::denge_sorunu(taraf({"B", "A", "B", "A", "A"}), "alis"),
                 QStringLiteral("Bu tanımla sıradan fatura fişi dengesiz kalır (borç 105,00 ≠ alacak 145,00). Matrah, KDV ve "
                                "diğer vergiler bir tarafta, toplam öteki tarafta olmalı."));
        // With all legs on one side the debit holds 125 twice and the credit nothing.
        QCOMPARE(ff::denge_sorunu(taraf({"B", "B", "B", "B", "B"}), "alis"),
                 QStringLiteral("Bu tanımla sıradan fatura fişi dengesiz kalır (borç 250,00 ≠ alacak 0,00). Matrah, KDV ve "
                                "diğer vergiler bir tarafta, toplam öteki tarafta olmalı."));
        // The withholding sample: the withheld VAT on the debit side with the total on the credit.
        QCOMPARE(ff::denge_sorunu(taraf({"B", "B", "B", "B", "A"}), "alis"),
                 QStringLiteral("Bu tanımla tevkifatlı fatura fişi dengesiz kalır (borç 130,00 ≠ alacak 110,00). Matrah, KDV "
                                "ve diğer vergiler bir tarafta, toplam öteki tarafta olmalı."));
        QCOMPARE(ff::denge_sorunu(ff::VARSAYILAN_YONLER().value("satis"), "satis"), QString());
    }

    // Labels and document codes are plain text rules, checked here without a company.
    void etiketler_ve_kodlar() {
        // Whole rates lose their decimals and others keep what they need, as 0.5 does. Without a
        // rate the label is the bare role name.
        QCOMPARE(ff::bacak_etiketi("kdv", 20.0), QStringLiteral("KDV %20"));
        QCOMPARE(ff::bacak_etiketi("kdv", 0.5), QStringLiteral("KDV %0.5"));
        QCOMPARE(ff::bacak_etiketi("kdv"), QStringLiteral("KDV"));
        // A rate next to zero counts as zero and gets the label for base without VAT. The next
        // line shows that other rates are not named on a base leg.
        QCOMPARE(ff::bacak_etiketi("matrah", 0.001), QStringLiteral("Matrah %0 (KDV'siz)"));
        QCOMPARE(ff::bacak_etiketi("matrah", 20.0), QStringLiteral("Matrah"));
        // An unknown role is handed back unchanged instead of giving an empty label.
        QCOMPARE(ff::bacak_etiketi("cari"), QStringLiteral("cari"));
        // White space is removed inside the text as well as around it, tabs included, before the
        // letters are raised.
        QCOMPARE(ff::belge_kodu_temiz("  e f\t1 "), QStringLiteral("EF1"));
        // Longer codes are cut to ten characters, so the twelve letters here lose the last two.
        QCOMPARE(ff::belge_kodu_temiz("abcdefghijkl"), QStringLiteral("ABCDEFGHIJ"));
        // The i must become a plain I. Turkish case rules would give a dotted capital and so a
        // different code.
        QCOMPARE(ff::belge_kodu_temiz("fi"), QStringLiteral("FI"));
        // A code that is blank after cleaning falls back to FT, so a class is not left without
        // one.
        QCOMPARE(ff::belge_kodu_temiz(" "), QStringLiteral("FT"));
        QCOMPARE(ff::BELGE_SINIFLARI(), (QStringList{"efatura", "earsiv", "esmm", "entegrator", "utts", "excel"}));
        QVERIFY(!ff::BELGE_IPUCU().contains("efatura"));
    }

    // The office-wide codes live in a file shared with other settings, so each write is checked
    // for what it leaves untouched as well as for what it changes.
    void genel_kodlar() {
        Ortam o;
        QCOMPARE(ff::genel_belge_kodlari().value("utts"), QStringLiteral("FT"));
        const QString yol = ff::genel_yol();
        QCOMPARE(yol, ff::genel_yol(o.kok.veri_koku()));
        // Plants a member that has nothing to do with the codes. It must survive both writes
        // below.
        QVERIFY(sema::yaz(yol, js(R"({"baska": {"x": 1}})"), 1));
        // The codes are cleaned on the way in, and the path of the written file is returned.
        QCOMPARE(ff::genel_belge_yaz({{"efatura", " e f "}, {"earsiv", "abcdefghijkl"}}), yol);
        const ff::BelgeKodlari k = ff::genel_belge_kodlari();
        QCOMPARE(k.value("efatura"), QStringLiteral("EF"));
        QCOMPARE(k.value("earsiv"), QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(k.value("esmm"), QStringLiteral("FT"));
        Json dosya = sema::oku(yol, 1);
        QCOMPARE(dosya["_sema"], Json(1));
        QCOMPARE(dosya["baska"], js(R"({"x": 1})"));
        // All six classes are stored, including those the caller did not give, here with the
        // default.
        QCOMPARE(dosya["fatura_belge_turleri"]["utts"], Json("FT"));
        // Six "FT" remove the member, the rest stays.
        ff::genel_belge_yaz({{"efatura", "ft"}});
        // The call named efatura alone, and the ABCDEFGHIJ stored for earsiv is gone too. A write
        // replaces the whole set of codes; it does not merge with the earlier one.
        dosya = sema::oku(yol, 1);
        QVERIFY(!dosya.contains("fatura_belge_turleri"));
        QCOMPARE(dosya["baska"], js(R"({"x": 1})"));
        QCOMPARE(ff::genel_belge_kodlari().value("efatura"), QStringLiteral("FT"));
        // A file of a newer schema is never overwritten.
        QVERIFY(sema::yaz(yol, js(R"({"_sema": 9})"), 9));
        // The file now claims schema 9, so the write must be refused with a sentence for the user.
        QCOMPARE(hata([] { ff::genel_belge_yaz({{"efatura", "EF"}}); }),
                 QStringLiteral("Genel tanımlar yazılamadı — dosya daha yeni bir sürümle yazılmış ya da klasöre erişilemiyor."));
    }

    // A company stores its own codes apart from the effective ones. This separation lets a later
    // change of the office code reach companies that never chose a different one.
    void firma_kodlari() {
        Ortam o;
        ff::genel_belge_yaz({{"earsiv", "EA"}});
        ff::FisTanimi t = ff::tanim_oku(F);
        // Three kinds of input: a code that differs from the office, one that equals the office
        // code EA once cleaned, and a blank that becomes FT.
        t.belge_turleri = {{"efatura", " ef "}, {"earsiv", "ea"}, {"esmm", ""}};
        ff::tanim_yaz(F, t);
        const Json kayit = fa::_kural_oku(F)["fis_tanimi"];
        // Only the real difference is kept as the company's own. Storing EA here would pin the
        // company to it after the office moves on.
        JSON_ESIT(kayit["belge_ozel"], js(R"({"efatura": "EF"})"));
        // The effective codes are written for all six classes next to it.
        JSON_ESIT(kayit["belge_turleri"], js(R"({"efatura": "EF", "earsiv": "EA", "esmm": "FT", "entegrator": "FT",
                                                 "utts": "FT", "excel": "FT"})"));
        QCOMPARE(fa::_kural_oku(F)["firma"], Json("DEMO"));
        // The office code changes; the company follows it where it kept none of its own.
        ff::genel_belge_yaz({{"earsiv", "EB"}, {"efatura", "EF"}});
        // Nothing was saved for the company in between; the new earsiv code comes purely from
        // reading the office file again.
        t = ff::tanim_oku(F);
        QCOMPARE(t.belge_turleri.value("earsiv"), QStringLiteral("EB"));
        QCOMPARE(t.belge_turleri.value("efatura"), QStringLiteral("EF"));
        QVERIFY(t.belge_ozel.isEmpty());  // its own EF now equals the office's
        // An old record: "FT" was the default then, another code is the company's own.
        QCOMPARE(ff::ozel_belge_kodlari(js(R"({"belge_turleri": {"efatura": "FT", "earsiv": "ar "}})")),
                 (ff::BelgeKodlari{{"earsiv", "AR"}}));
        // Once belge_ozel exists it alone decides. FT in it is a deliberate choice, and the AR in
        // belge_turleri is ignored.
        QCOMPARE(ff::ozel_belge_kodlari(js(R"({"belge_ozel": {"efatura": "FT"}, "belge_turleri": {"earsiv": "AR"}})")),
                 (ff::BelgeKodlari{{"efatura", "FT"}}));
        // A record that is not an object yields no codes instead of an exception.
        QVERIFY(ff::ozel_belge_kodlari(js("[1]")).isEmpty());

        // DIGER will get a definition of its own while BOS stays without one, which separates
        // companies with a voucher definition from companies that merely exist.
        FirmaKurucu diger(o.kok.veri_koku(), "DIGER");
        FirmaKurucu bos(o.kok.veri_koku(), "BOS");
        fa::_kural_yaz("DIGER", [](Json& d) { d["fis_tanimi"] = js(R"({"belge_ozel": {"utts": "UT", "earsiv": "EB"}})"); });
        o.sakla(js(R"({"belge_ozel": {"utts": "XX"}})"));
        QCOMPARE(ff::fis_tanimli_firmalar(), (QStringList{"DEMO", "DIGER"}));
        // The companies come back in the order they were asked for. DIGER's EB equals the current
        // office code for earsiv, so it is no deviation and the class must be absent from the map.
        const QMap<QString, QStringList> m = ff::belge_firmalari({"DIGER", "BOS", "DEMO"});
        QCOMPARE(m.value("utts"), (QStringList{"DIGER", "DEMO"}));
        QVERIFY(!m.contains("earsiv"));
    }

    // Goes from the suggestion made from account names to the stored choice. The suggestion is a
    // help for the user and is given only when it is unambiguous.
    void tevkifat_hesabi() {
        // 360.02 lacks a fitting name and 191.01 lies outside 360, so a single candidate remains.
        QCOMPARE(ff::tevkifat_onerisi({{"360.01", "Sorumlu KDV"}, {"360.02", "STOPAJ"}, {"191.01", "TEVKİFAT"}}),
                 js(R"({"kod": "360.01", "ad": "Sorumlu KDV"})"));
        // Two fitting accounts give no suggestion: the code must not choose between them.
        QCOMPARE(ff::tevkifat_onerisi({{"360.01", "SORUMLU KDV"}, {"360.03", "TEVKİFATLI KDV"}}), Json::object());
        QCOMPARE(ff::tevkifat_onerisi({}), Json::object());

        Ortam o;
        ff::FisTanimi t = ff::tanim_oku(F);
        JSON_ESIT(t.tevkifat_oneri, js(R"({"kod": "360.01", "ad": "SORUMLU SIFATIYLA KDV"})"));
        // As long as nothing is chosen the suggested account is used, and the third value tells
        // the user that it came from the chart.
        QCOMPARE(ff::tevkifat_hesabi(t), std::make_tuple(QStringLiteral("360.01"), QStringLiteral("SORUMLU SIFATIYLA KDV"),
                                                         QStringLiteral("hesap planından önerildi")));
        // A heading account is refused, nothing written.
        t.tevkifat_hesabi = js(R"({"kod": "360", "ad": "x"})");
        QCOMPARE(hata([&] { ff::tanim_yaz(F, t); }),
                 QStringLiteral("Tevkifat hesabı 360 hesap planında yok ya da başlık hesap — alt hesabını seçin."));
        // The refusal has to come before the write; otherwise the rules file would hold a
        // definition with an account that cannot be booked.
        QVERIFY(!fa::_kural_oku(F).contains("fis_tanimi"));
        // 360.02 is not suggested, but the user may pick it. The code is trimmed, and the name
        // given here must lose against the one in the chart.
        t.tevkifat_hesabi = js(R"({"kod": " 360.02 ", "ad": "verilen ad"})");
        ff::tanim_yaz(F, t);
        t = ff::tanim_oku(F);
        JSON_ESIT(t.tevkifat_hesabi, js(R"({"kod": "360.02", "ad": "GELİR VERGİSİ STOPAJI"})"));
        // With an account chosen, the suggestion is no longer offered.
        QCOMPARE(t.tevkifat_oneri, Json::object());
        QCOMPARE(std::get<2>(ff::tevkifat_hesabi(t)), QStringLiteral("Fiş Tanımları"));
    }

    // Every refusal must leave the disk as it was, and an accepted definition is stored in its
    // normal form.
    void tanim_yazma_reddi() {
        Ortam o;
        ff::FisTanimi t = ff::tanim_oku(F);
        QCOMPARE(hata([&] { ff::tanim_yaz({}, t); }), QStringLiteral("Firma seçilmedi."));
        t.alis[QStringLiteral("kdv")] = QStringLiteral("A");
        // The message starts with the title of the tab concerned, so the user knows which of the
        // two directions to correct.
        QVERIFY(hata([&] { ff::tanim_yaz(F, t); }).startsWith(QStringLiteral("Alım Faturaları: Bu tanımla sıradan fatura")));
        // Reads the definition again to discard the change above; purchases would otherwise fail
        // first and hide the sales error.
        t = ff::tanim_oku(F);
        t.satis[QStringLiteral("toplam")] = QString();
        QCOMPARE(hata([&] { ff::tanim_yaz(F, t); }),
                 QStringLiteral("Satış Faturaları: Toplam tutar (cari) bacağının tarafı (borç/alacak) seçilmeli."));
        // After three refusals not even the rules file has been created.
        QVERIFY(!QFileInfo::exists(fa::kural_yolu(F)));
        // Sales never keep a withheld-VAT side, whatever is given.
        t = ff::tanim_oku(F);
        t.satis[QStringLiteral("tevkifat")] = QStringLiteral("B");
        // Mirrored purchase sides with the withholding left blank. The stored record below must
        // hold B for it, the side of the total.
        t.alis = taraf({"A", "A", "A", "", "B"});
        ff::tanim_yaz(F, t);
        const Json kayit = fa::_kural_oku(F)["fis_tanimi"];
        JSON_ESIT(kayit["satis"], js(R"({"matrah": "A", "kdv": "A", "diger": "A", "tevkifat": "", "toplam": "B"})"));
        JSON_ESIT(kayit["alis"], js(R"({"matrah": "A", "kdv": "A", "diger": "A", "tevkifat": "B", "toplam": "B"})"));
        QStringList anahtarlar;
        // The members are collected as the JSON yields them. The expected list is not
        // alphabetical, so this also checks that the order of writing is kept.
        for (auto it = kayit.begin(); it != kayit.end(); ++it) anahtarlar << QString::fromStdString(it.key());
        QCOMPARE(anahtarlar, (QStringList{"alis", "satis", "belge_ozel", "belge_turleri", "tevkifat_hesabi"}));
    }
};

// No GUI application is started. The moc include that follows belongs to the Q_OBJECT class
// defined above.
QTEST_GUILESS_MAIN(TstFaturaFisTanim)
#include "tst_fatura_fis_tanim.moc"
