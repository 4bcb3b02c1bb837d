// olcum_liste [N…]: the reading of a generated Excel list of N rows (default 1000, 5000 and
// 20000), once as a free-voucher document list dropped into an empty company's pool
// (`serbest_akis::belge_oku`) and once as an invoice list previewed and imported
// (`fatura_akis::liste_onizle` + `liste_al`); the documents of a list are 250 sellers over one
// year, each of one number, one 20 % base and its VAT. Prints per list and size
// "<serbest|fatura> <rows> <records taken> <ms> <rows per second>", and the list's note when
// the sheet was cut at the lists' limit. A measure for scripts/olcum.sh, not a test.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using altyapi::HucreDegeri;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace sa = cekirdek::serbest_akis;

namespace {

// N documents under one header row.
void liste_yaz(const QString& yol, int n, const QStringList& basliklar) {
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Liste"));
    y.baslik_yaz(s, 1, basliklar);
    const QDate bas(2026, 1, 1);
    for (int i = 0; i < n; ++i) {
        const double matrah = 100 + (i * 37) % 9000;
        y.satir_yaz(s, i + 2,
                    {HucreDegeri::tarih(bas.addDays(i % 365)), HucreDegeri::metin(QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'))),
                     HucreDegeri::metin(QStringLiteral("SATICI %1 LTD ŞTİ").arg(i % 250)),
                     HucreDegeri::metin(QString::number(1000000000 + i % 250)), HucreDegeri::sayi(matrah),
                     HucreDegeri::sayi(matrah / 5), HucreDegeri::sayi(matrah * 1.2)});
    }
    y.kaydet(yol);
}

void yaz(const char* tur, int n, qsizetype alinan, qint64 ms, const QString& not_) {
    std::printf("%s %d %lld %lld %.0f\n", tur, n, static_cast<long long>(alinan), static_cast<long long>(ms),
                ms > 0 ? 1000.0 * n / double(ms) : 0.0);
    if (!not_.isEmpty()) std::printf("not %s %d %s\n", tur, n, not_.toUtf8().constData());
    std::fflush(stdout);
}

// An empty company and its list of N rows under the titles given.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<test_destek::FirmaKurucu> f;
    QString firma = QStringLiteral("OLCUM"), yol;
    Ortam(int n, const QStringList& basliklar) {
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<test_destek::FirmaKurucu>(kok.veri_koku(), firma);
        yol = kok.yol(QStringLiteral("girdi/liste.xlsx"));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        liste_yaz(yol, n, basliklar);
    }
};

void serbest(int n) {
    const Ortam o(n, {"Tarih", "Belge No", "Satıcı", "VKN", "Matrah %20", "KDV %20", "Toplam"});
    QElapsedTimer t;
    t.start();
    const sa::SerbestOkumaSonucu s = sa::belge_oku(o.firma, {o.yol});
    const qint64 ms = t.elapsed();
    QString not_;
    for (const auto& [ad, m] : s.arsiv_notlari) not_ += m;
    yaz("serbest", n, s.eklenen.size(), ms, not_);
}

void fatura(int n) {
    const Ortam o(n, {"Fatura Tarihi", "Fatura No", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"});
    QElapsedTimer t;
    t.start();
    fa::Onizleme p = fa::liste_onizle(o.firma, o.yol, {}, false);
    p.yon = QStringLiteral("alis");
    const fa::IceAlmaSonucu r = fa::liste_al(p);
    const qint64 ms = t.elapsed();
    yaz("fatura", n, r.eklenen, ms, p.kesik ? p.esleme->notlar.filter(QStringLiteral("satırdan fazlası")).join(u' ') : QString());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> boylar;
    for (int i = 1; i < argc; ++i) boylar << std::max(1, QString::fromLocal8Bit(argv[i]).toInt());
    if (boylar.isEmpty()) boylar = {1000, 5000, 20000};
    for (int n : boylar) serbest(n);
    for (int n : boylar) fatura(n);
    return 0;
}
