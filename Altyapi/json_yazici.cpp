#include "Altyapi/json_yazici.h"

namespace altyapi {

QByteArray json_metni(const Json& deger, int girinti, bool crlf, bool son_satir_sonu) {
    std::string s = deger.dump(girinti, ' ', false, nlohmann::json::error_handler_t::replace);
    QByteArray b = QByteArray::fromStdString(s);
    if (son_satir_sonu) b.append('\n');
    if (crlf) b.replace("\n", "\r\n");
    return b;
}

std::optional<Json> json_coz(const QByteArray& metin, QString* hata) {
    try {
        return Json::parse(metin.constData(), metin.constData() + metin.size());
    } catch (const std::exception& e) {
        if (hata) *hata = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

} // namespace altyapi
