// Output identity: an output file name read back into its base and bank account, and which
// outputs belong to a bank account.
#include "Cekirdek/temizlik.h"

#include <QtTest>

using namespace cekirdek;

// Names are first parsed by `cikti_kimligi`, and its result is what `hesaba_ait_mi` judges. The
// last case guards the order of the base lists, on which correct parsing depends.
class TstTemizlik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name is the company key, an underscore, a known base, an optional period or period range,
    // an optional account after a double underscore, and the extension. `var` is false where no
    // identity may be returned; the two columns after it are then not compared.
    void cikti_kimligi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("hesap");
        // Both separators occur here: the single underscore before 2026-08 starts the period,
        // which is dropped, and the double one starts the account. The base must be the longer
        // "banka_aktarim_raporu", although "banka_aktarim" also fits the start of the name.
        QTest::newRow("ek hesabın raporu") << "DEMO_banka_aktarim_raporu_2026-08__102.01.002.md" << true
                                           << "banka_aktarim_raporu" << "102.01.002";
        // The second month must not be taken for an account: only a double underscore introduces
        // one, so the account stays empty.
        QTest::newRow("dönem aralıklı fiş") << "DEMO_banka_aktarim_2026-04_2026-07.xlsx" << true << "banka_aktarim" << "";
        QTest::newRow("dönemsiz fiş") << "DEMO_banka_aktarim.xlsx" << true << "banka_aktarim" << "";
        QTest::newRow("ek hesabın fişi") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << true << "banka_aktarim"
                                         << "102.01.002";
        QTest::newRow("denetim raporu") << "DEMO_banka_denetim_raporu_2026-08.md" << true << "banka_denetim_raporu" << "";
        QTest::newRow("gözden geçirme") << "DEMO_banka_gozden_gecirme_2026-08.md" << true << "banka_gozden_gecirme" << "";
        QTest::newRow("mutabakat raporu") << "DEMO_banka_mutabakat_raporu_2026-08.md" << true << "banka_mutabakat_raporu"
                                          << "";
        QTest::newRow("mutabakat kitabı") << "DEMO_banka_mutabakat_2026-08__102.01.003.xlsx" << true << "banka_mutabakat"
                                          << "102.01.003";
        QTest::newRow("KMH fişi") << "DEMO_kmh_aktarim_2026-08.xlsx" << true << "kmh_aktarim" << "";
        QTest::newRow("POS raporu") << "DEMO_pos_masrafi_raporu_2026-08__102.01.002.md" << true << "pos_masrafi_raporu"
                                    << "102.01.002";
        QTest::newRow("POS fişi") << "DEMO_pos_masrafi_2026-08.xlsx" << true << "pos_masrafi" << "";
        QTest::newRow("Z raporu raporu") << "DEMO_z_raporu_aktarim_raporu_2026-08.md" << true << "z_raporu_aktarim_raporu"
                                         << "";
        // The words between the base and the period are not part of the result: the quick voucher
        // shares the base "z_raporu" with the plain one. The row for "z_raporu_aktarim_raporu"
        // shows that a longer known base still wins.
        QTest::newRow("Z hızlı fiş") << "DEMO_z_raporu_hizli_fis_2026-08.csv" << true << "z_raporu" << "";
        QTest::newRow("serbest fiş raporu") << "DEMO_serbest_fis_raporu_2026-08.md" << true << "serbest_fis_raporu" << "";
        QTest::newRow("kasa düzeltme") << "DEMO_kasa_duzeltme_2026-08.xlsx" << true << "kasa_duzeltme" << "";
        QTest::newRow("fatura satış raporu") << "DEMO_fatura_satis_raporu_2026-08.md" << true << "fatura_satis_raporu" << "";
        QTest::newRow("fatura alış") << "DEMO_fatura_alis_2026-08.xlsx" << true << "fatura_alis" << "";
        QTest::newRow("toplu koşu") << "DEMO_toplu_kosu_raporu_2026-08.md" << true << "toplu_kosu_raporu" << "";
        QTest::newRow("işletme gider CSV") << "DEMO_isletme_gider_hizli_fis_2026-08.csv" << false << "" << "";
        QTest::newRow("kayıt dosyası") << "son_islem.json" << false << "" << "";
        // The key must be followed directly by an underscore, or files of a company whose key
        // merely starts with DEMO would be claimed.
        QTest::newRow("başka firma") << "DEMOX_banka_aktarim.xlsx" << false << "" << "";
        // A base must end where the name part ends; a letter directly after it makes it a
        // different word.
        QTest::newRow("tabanın devamı") << "DEMO_banka_aktarimx_2026-08.xlsx" << false << "" << "";
        QTest::newRow("yalnız anahtar") << "DEMO_.xlsx" << false << "" << "";
        // The right key is not enough: what follows must be a known base, so the company's own
        // record file is not taken for an output.
        QTest::newRow("firma kayıt dosyası") << "DEMO_son_islem.json" << false << "" << "";
    }
    void cikti_kimligi() {
        QFETCH(QString, ad);
        QFETCH(bool, var);
        QFETCH(QString, taban);
        QFETCH(QString, hesap);
        const std::optional<temizlik::CiktiKimligi> k = temizlik::cikti_kimligi(QStringLiteral("DEMO"), ad);
        QCOMPARE(k.has_value(), var);
        // The optional is read only when a value is expected; the line above has already ended the
        // test if the two disagree.
        if (var) QCOMPARE(*k, (temizlik::CiktiKimligi{taban, hesap}));
    }

    // `ana` tells whether the given code is the company's main bank account. Outputs of the main
    // account carry no account suffix, so the file name alone cannot say whose they are.
    void hesaba_ait_mi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("hesap_kodu");
        QTest::addColumn<bool>("ana");
        QTest::addColumn<bool>("ait");
        QTest::newRow("ana hesabın fişi") << "DEMO_banka_aktarim_2026-08.xlsx" << "102.01.001" << true << true;
        // The main account does not own everything: a suffix that names another account excludes
        // the file even when `ana` is true.
        QTest::newRow("ek hesabın fişi ana hesaba değil") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << "102.01.001"
                                                          << true << false;
        QTest::newRow("ek hesabın fişi") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << "102.01.002" << false << true;
        QTest::newRow("başka ek hesap") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << "102.01.003" << false << false;
        // A name without a suffix belongs to the main account only, so an extra account must not
        // claim it.
        QTest::newRow("ana fiş ek hesaba değil") << "DEMO_banka_aktarim_2026-08.xlsx" << "102.01.002" << false << false;
        QTest::newRow("POS raporu") << "DEMO_pos_masrafi_raporu_2026-08__102.01.002.md" << "102.01.002" << false << true;
        // An empty account with `ana` true is not enough either. This base is company-wide, so the
        // answer is false, while the bank voucher in the first row has the same empty account and
        // gives true. The base therefore takes part in the decision.
        QTest::newRow("toplu koşu hiçbir hesabın") << "DEMO_toplu_kosu_raporu_2026-08.md" << "102.01.001" << true << false;
        QTest::newRow("Z fişi hiçbir hesabın") << "DEMO_z_raporu_2026-08.xlsx" << "102.01.001" << true << false;
        QTest::newRow("kasa fişi hiçbir hesabın") << "DEMO_kasa_duzeltme_2026-08.xlsx" << "102.01.001" << true << false;
    }
    void hesaba_ait_mi() {
        QFETCH(QString, ad);
        QFETCH(QString, hesap_kodu);
        QFETCH(bool, ana);
        QFETCH(bool, ait);
        const auto k = temizlik::cikti_kimligi(QStringLiteral("DEMO"), ad);
        // Stops the row here if the name was not recognised, since the next line reads the
        // optional.
        QVERIFY(k);
        QCOMPARE(temizlik::hesaba_ait_mi(*k, hesap_kodu, ana), ait);
    }

    void deneme_sirasi() {
        // A longer base comes before every shorter base it begins with, within and across families.
        const QList<const QStringList*> aileler{&temizlik::BANKA_TABANLARI(),   &temizlik::POS_TABANLARI(),
                                                &temizlik::Z_TABANLARI(),       &temizlik::SERBEST_TABANLARI(),
                                                &temizlik::KASA_TABANLARI(),    &temizlik::FATURA_TABANLARI(),
                                                &temizlik::FIRMA_GENELI()};
        QStringList sira;
        for (const QStringList* a : aileler) sira << *a;
        // Fixes the total, so that a list that came back empty or short cannot let the loops below
        // pass unnoticed. Adding or removing a base means changing this number.
        QCOMPARE(sira.size(), 19);
        // Compares each base with all later ones. If "banka_mutabakat" stood before
        // "banka_mutabakat_raporu", a report would be read as the shorter base followed by other
        // words. The appended underscore limits the check to whole words.
        for (qsizetype i = 0; i < sira.size(); ++i)
            for (qsizetype j = i + 1; j < sira.size(); ++j)
                QVERIFY2(!sira[j].startsWith(sira[i] + u'_'), qPrintable(sira[i] + " önce " + sira[j]));
        QCOMPARE(temizlik::BANKA_TABANLARI(),
                 (QStringList{"banka_aktarim_raporu", "banka_denetim_raporu", "banka_gozden_gecirme",
                              "banka_mutabakat_raporu", "banka_mutabakat", "kmh_aktarim", "banka_aktarim"}));
    }
};

QTEST_GUILESS_MAIN(TstTemizlik)
#include "tst_temizlik.moc"
