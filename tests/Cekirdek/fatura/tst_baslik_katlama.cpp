// Header words fold the same way on both sides in every reader of an outside table: the
// statements' column roles, the chart, the sub-ledger, the journal, the invoice lists' fixed
// fields and amount roles. Each hint is written as clients write it — Turkish capitals, ASCII
// capitals, dotted and dotless i swapped, a line break for a blank — and must still be found.
#include "Altyapi/dis_kitap.h"
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/muavin.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using altyapi::HucreDegeri;
namespace fe = cekirdek::fatura_excel;

namespace {

// A header text as clients write it: (name of the writing, text).
QList<QPair<QString, QString>> yazimlar(const QString& h) {
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QString ascii = h;
    for (QChar& c : ascii) {
        static const QString tr_harf = QStringLiteral("çğıöşüÇĞİÖŞÜ"), lat = QStringLiteral("cgiosuCGIOSU");
        if (const qsizetype i = tr_harf.indexOf(c); i >= 0) c = lat.at(i);
    }
    QString takas = h;
    for (QChar& c : takas) {
        if (c == u'i') c = QChar(0x0131);
        else if (c == QChar(0x0131)) c = u'i';
    }
    return {{"yazıldığı gibi", h},
            {"Türkçe büyük", tr.toUpper(h)},
            {"ASCII büyük", ascii.toUpper()},
            {"ASCII küçük", ascii},
            {"ı ile i takas", takas},
            {"satır sonu", QString(h).replace(u' ', u'\n')},
            {"fazla boşluk", QStringLiteral("  ") + QString(h).replace(u' ', QStringLiteral(" \u00A0 ")) + u' '}};
}

HucreDegeri T(const QString& m) { return HucreDegeri::metin(m); }

} // namespace

class TstBaslikKatlama : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void katlama() {
        QCOMPARE(altyapi::baslik_katla(QStringLiteral("Belge Numarası")), QString("BELGE NUMARASI"));
        QCOMPARE(altyapi::baslik_katla(QStringLiteral("BELGE NUMARASI")), QString("BELGE NUMARASI"));
        QCOMPARE(altyapi::baslik_katla(QStringLiteral("belge\nnumarasi")), QString("BELGE NUMARASI"));
        QCOMPARE(altyapi::baslik_katla(QStringLiteral(" ÖDENECEK\u00A0 TUTAR ")), QString("ODENECEK TUTAR"));
        QCOMPARE(altyapi::baslik_katla(QStringLiteral("Şçğüöİı")), QString("SCGUOII"));
    }

    // Every hint of the invoice lists' fixed fields, in every writing, scores as the hint does.
    void fatura_ipuclari_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("puan");
        for (const auto& [alan, ipuclari] : fe::_ipucu_tablosu())
            for (int guc = 2; guc >= 1; --guc)
                for (const QString& h : guc == 2 ? ipuclari.first : ipuclari.second)
                    for (const auto& [ad, y] : yazimlar(h))
                        QTest::newRow(qPrintable(QStringLiteral("%1 · %2 · %3").arg(alan, h, ad))) << y << alan << guc;
    }
    void fatura_ipuclari() {
        QFETCH(QString, baslik);
        QFETCH(QString, alan);
        QFETCH(int, puan);
        QCOMPARE(fe::_ipucu_puani(baslik, alan), puan);
    }

    // The amount roles of the invoice lists' columns, the statements' column roles: one table of
    // (reader, title as the list writes it, role), every title in every writing.
    void rol_kelimeleri_data() {
        QTest::addColumn<QString>("okuyucu");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("rol");
        const QList<std::tuple<QString, QString, QString>> tablo{
            {"fatura", "Mal Hizmet Toplam Tutarı", "matrah"},
            {"fatura", "KDV Hariç Tutar", "matrah"},
            {"fatura", "Net Tutar", "matrah"},
            {"fatura", "Hesaplanan KDV", "kdv"},
            {"fatura", "KDV Tutarı", "kdv"},
            {"fatura", "Vergiler Dahil Toplam Tutar", "odenecek"},
            {"fatura", "Ödenecek Tutar", "odenecek"},
            {"fatura", "Brüt Tutar", "odenecek"},
            {"fatura", "KDV Oranı", "yok"},
            {"ekstre", "İşlem Tarihi", "tarih"},
            {"ekstre", "Açıklama", "aciklama"},
            {"ekstre", "Borç", "borc"},
            {"ekstre", "Alacak", "alacak"},
            {"ekstre", "Bakiye", "bakiye"},
            {"ekstre", "İşlem Tipi", "tip"},
            {"ekstre", "Tutar", "tutar"},
            {"ekstre", "Valör", "valor"},
        };
        for (const auto& [okuyucu, b, rol] : tablo)
            for (const auto& [ad, y] : yazimlar(b))
                QTest::newRow(qPrintable(QStringLiteral("%1 · %2 · %3").arg(okuyucu, b, ad))) << okuyucu << y << rol;
    }
    void rol_kelimeleri() {
        QFETCH(QString, okuyucu);
        QFETCH(QString, baslik);
        QFETCH(QString, rol);
        if (okuyucu == QLatin1String("fatura")) QCOMPARE(cekirdek::fatura_akis::sutun_rolu_tahmin(baslik).first, rol);
        else QCOMPARE(banka_aktarim::_gnl_rol(baslik), rol);
    }

    // The journal's, the chart's and the sub-ledger's header rows written in every way.
    void tablolar_data() {
        QTest::addColumn<QString>("yazim");
        for (const auto& [ad, y] : yazimlar(QStringLiteral("x"))) QTest::newRow(qPrintable(ad)) << ad;
    }
    void tablolar() {
        QFETCH(QString, yazim);
        const auto yaz = [&](const QString& h) {
            for (const auto& [ad, y] : yazimlar(h))
                if (ad == yazim) return y;
            return h;
        };
        // Journal: the roles stand where the header puts them.
        std::vector<altyapi::XlsxSatiri> yevmiye(1);
        const QStringList y_basliklar{yaz("Alacak"), yaz("Borç"), yaz("Detay"), yaz("Açıklama"), yaz("Hesap Adı"), yaz("Hesap Kodu")};
        for (int c = 0; c < int(y_basliklar.size()); ++c) yevmiye[0].ata(size_t(c), T(y_basliklar[c]));
        const cekirdek::yevmiye::SutunRolleri r = cekirdek::yevmiye::sutun_rolleri(yevmiye);
        QCOMPARE((QList<int>{r.kod, r.ad, r.acik, r.detay, r.borc, r.alacak}), (QList<int>{5, 4, 3, 2, 1, 0}));

        QTemporaryDir d;
        // Chart.
        {
            altyapi::XlsxYazici x;
            const int s = x.sayfa_ekle("Plan");
            x.satir_yaz(s, 1, {T(yaz("Hesap Kodu")), T(yaz("Hesap Adı"))});
            x.satir_yaz(s, 2, {T("320"), T("SATICILAR")});
            x.satir_yaz(s, 3, {T("320.01"), T("ALFA LTD")});
            QVERIFY(x.kaydet(d.filePath("plan.xlsx")));
            const fis_ortak::HesapPlani p = fis_ortak::hesap_plani_oku(d.filePath("plan.xlsx"));
            QCOMPARE(p.ad("320.01"), QString("ALFA LTD"));
        }
        // Sub-ledger.
        {
            altyapi::XlsxYazici x;
            const int s = x.sayfa_ekle("Muavin");
            x.satir_yaz(s, 1, {T(yaz("Tarih")), T(yaz("Açıklama")), T(yaz("Borç")), T(yaz("Alacak"))});
            x.satir_yaz(s, 2, {T("05.03.2026"), T("KİRA"), HucreDegeri::sayi(100), HucreDegeri::sayi(0)});
            QVERIFY(x.kaydet(d.filePath("muavin.xlsx")));
            const banka_aktarim::Muavin m = banka_aktarim::muavin_oku(d.filePath("muavin.xlsx"));
            QCOMPARE(m.satirlar.size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TstBaslikKatlama)
#include "tst_baslik_katlama.moc"
