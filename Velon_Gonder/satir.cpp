#include "Velon_Gonder/satir.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/konsol.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <mutex>

namespace velon_robot {

namespace {

// Lines of background threads go to the same streams; each line stays whole.
std::mutex& yazma_kilidi() {
    static std::mutex m;
    return m;
}

SatirYazici& yazici() {
    static SatirYazici y;
    return y;
}

SatirOkuyucu& okuyucu() {
    static SatirOkuyucu o;
    return o;
}

void akisa_yaz(std::FILE* akis, const QString& metin) {
    if (!akis) return;
    const QByteArray b = metin.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), akis);
    std::fflush(akis);
}

void satir_yaz(const QString& satir, bool hata, bool satir_sonu = true) {
    std::lock_guard<std::mutex> k(yazma_kilidi());
    if (yazici()) {
        yazici()(satir, hata);
        return;
    }
    akisa_yaz(hata ? stderr : stdout, satir_sonu ? satir + QLatin1Char('\n') : satir);
}

} // namespace

void akislari_hazirla() { altyapi::konsolu_satirla(); }

void yaz(const QString& satir) { satir_yaz(satir, false); }
void hata_yaz(const QString& satir) { satir_yaz(satir, true); }
void yaz_satirsiz(const QString& metin) { satir_yaz(metin, false, false); }

void yazici_kur(SatirYazici y) {
    std::lock_guard<std::mutex> k(yazma_kilidi());
    yazici() = std::move(y);
}

void durdur(const QString& mesaj) { throw Durdurma(mesaj); }

void _sebep_bas(const QString& etiket) {
    const QString e = etiket.trimmed();
    yaz(QStringLiteral("OTURUM_SEBEBI: ") + (e.isEmpty() ? QStringLiteral("hata") : e));
}

void asamalar_yaz(const QStringList& asamalar) {
    yaz(QStringLiteral("ASAMALAR: ") + asamalar.join(QLatin1Char('|')));
}

QString ilerleme_yaz(int k, const QStringList& asamalar, int i, int n, const QString& metin) {
    const int m = int(asamalar.size());
    const QString ad = (k >= 1 && k <= m) ? asamalar.at(k - 1) : QString();
    QString duz = metin;
    duz.replace(QLatin1String("\r\n"), QLatin1String(" "));
    duz.replace(QLatin1Char('\r'), QLatin1Char(' '));
    duz.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString satir = QStringLiteral("ILERLEME: %1/%2|%3/%4|%5|%6")
                              .arg(QString::number(k), QString::number(m), QString::number(i), QString::number(n), ad, duz);
    yaz(satir);
    return satir;
}

QString kontrol_noktasi_yaz(const QString& klasor, const QString& dosya_adi, const altyapi::Json& veri,
                            const altyapi::YerDegistirici& yer_degistir) {
    if (!altyapi::klasor_olustur(klasor).isEmpty())
        durdur(QStringLiteral("DURDU: ara sonuç klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(klasor)));
    const QString yol = QFileInfo(QDir(klasor).filePath(dosya_adi)).absoluteFilePath();
    const altyapi::YazmaSonucu s =
        altyapi::atomik_yaz(yol, altyapi::json_metni(veri, 1, false, false), QStringLiteral(".tmp"), yer_degistir);
    if (!s)
        durdur(QStringLiteral("DURDU: ara sonuç yazılamadı (%1): %2").arg(QDir::toNativeSeparators(yol), s.hata));
    return yol;
}

QString satir_oku(bool gizli) {
    if (okuyucu()) return okuyucu()(gizli).trimmed();
    return QString::fromUtf8(altyapi::konsol_satiri_oku(gizli)).trimmed();
}

void okuyucu_kur(SatirOkuyucu o) { okuyucu() = std::move(o); }

QString _captcha_sor(const QString& resim_yolu) {
    yaz();
    yaz(resim_yolu.isEmpty() ? QStringLiteral("CAPTCHA_RESMI_YOK") : QStringLiteral("CAPTCHA_RESMI: ") + resim_yolu);
    yaz(QStringLiteral(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın."));
    return satir_oku();
}

} // namespace velon_robot
