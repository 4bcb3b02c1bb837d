#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"

#include <QDir>

namespace cekirdek::beyanname_takip {

const QSet<QString>& LISTEDE_YOK() {
    static const QSet<QString> s = {QStringLiteral("FORMBA"), QStringLiteral("FORMBS"), QStringLiteral("KESINMIZAN"),
                                    QStringLiteral("KESINMIZANK")};
    return s;
}

const QStringList& AYLAR() {
    static const QStringList l = {QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                                  QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                                  QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                                  QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return l;
}

const std::map<QString, QString>& TUR_ADI() {
    static const std::map<QString, QString> m = {
        {QStringLiteral("KDV1"), QStringLiteral("KDV 1")},
        {QStringLiteral("KDV2"), QStringLiteral("KDV 2")},
        {QStringLiteral("KDV4"), QStringLiteral("KDV 4")},
        {QStringLiteral("MUHSGK"), QStringLiteral("Muhtasar (MUHSGK)")},
        {QStringLiteral("SGK"), QStringLiteral("SGK tahakkuku")},
        {QStringLiteral("GGECICI"), QStringLiteral("Gelir Geçici")},
        {QStringLiteral("KGECICI"), QStringLiteral("Kurum Geçici")},
        {QStringLiteral("GELIR"), QStringLiteral("Gelir")},
        {QStringLiteral("KURUMLAR"), QStringLiteral("Kurumlar")},
        {QStringLiteral("DAMGA"), QStringLiteral("Damga")},
        {QStringLiteral("FORMBA"), QStringLiteral("Form Ba")},
        {QStringLiteral("FORMBS"), QStringLiteral("Form Bs")},
        {QStringLiteral("KESINMIZAN"), QStringLiteral("Kesin Mizan (Gelir)")},
        {QStringLiteral("KESINMIZANK"), QStringLiteral("Kesin Mizan (Kurumlar)")},
        {QStringLiteral("TURIZM"), QStringLiteral("Turizm")},
        {QStringLiteral("POSET"), QStringLiteral("Poşet")},
    };
    return m;
}

QString tur_adi(const QString& tur) {
    const auto it = TUR_ADI().find(tur);
    return it == TUR_ADI().end() ? tur : it->second;
}

QString havuz_yolu(const QString& kok) {
    const QString k = kok.isEmpty() ? ayarlar::veri_koku() : kok;
    return QDir(QDir(k).filePath(fatura_fis::OFIS_DIZINI)).filePath(DOSYA_ADI);
}

Json havuz_oku(const QString& yol) {
    // Read without the store's side effects: a damaged pool is reported, not copied away.
    sema::Okuma o = sema::dosya_oku(yol);
    if (o.durum == sema::Durum::yok) o.veri = Json::object();
    else if (o.durum != sema::Durum::tamam || !o.veri.is_object())
        throw DegerHatasi(QStringLiteral("Beyanname havuzu okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    Json havuz = std::move(o.veri);
    for (const char* anahtar : {"kayitlar", "musteriler", "muhsgk_periyot"})
        if (!havuz.contains(anahtar)) havuz[anahtar] = Json::object();
    for (const char* anahtar : {"son_alma", "son_yil"})
        if (!havuz.contains(anahtar)) havuz[anahtar] = "";
    if (!havuz.contains("sorgular")) havuz["sorgular"] = Json::array();
    return havuz;
}

bool tahakkuk_bekleniyor(const Json& kayit) {
    if (!kayit.is_object()) return false;
    const auto tur = kayit.find("tur");
    if (tur != kayit.end() && tur->is_string() && QString::fromStdString(tur->get<std::string>()) == SGK) return true;
    const auto velon = kayit.find("velon");
    if (velon == kayit.end() || !velon->is_object()) return false;
    const auto oid = velon->find("tahakkukOid");
    if (oid == velon->end() || oid->is_null()) return false;
    if (oid->is_string()) return !QString::fromStdString(oid->get<std::string>()).trimmed().isEmpty();
    return oid->is_number() || (oid->is_boolean() && oid->get<bool>());
}

std::pair<int, int> onceki_ay(const QDate& gun) {
    const QDate g = gun.isValid() ? gun : QDate::currentDate();
    if (g.month() == 1) return {g.year() - 1, 12};
    return {g.year(), g.month() - 1};
}

} // namespace cekirdek::beyanname_takip
