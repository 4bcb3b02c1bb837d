/*
 * Builds one JSON tree in `veri_` through chained calls and writes it to disk at the end. Each
 * setter returns the builder itself, and finds its place through `son_firma` and `son_kaynak`: the
 * last element of `firmalar`, and in it the entry named by `son_kod_`. Order therefore matters, as
 * a call lands on whatever company and source were opened before it. The static row builders touch
 * no state; their results are passed in as rows.
 */
#include "destek/entegrasyon_sonucu.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace test_destek {

namespace {
std::string s(const QString& q) { return q.toStdString(); }
} // namespace

EntegrasyonSonucu::EntegrasyonSonucu(const QString& bas, const QString& bit, bool getir) {
    // Both lists exist from the start, so a run without notes or companies still writes them as
    // empty arrays.
    veri_ = Json{{"kosu", {{"bas", s(bas)}, {"bit", s(bit)}, {"getir", getir}}}, {"notlar", Json::array()},
                 {"firmalar", Json::array()}};
}

EntegrasyonSonucu& EntegrasyonSonucu::not_ekle(const QString& metin) {
    veri_["notlar"].push_back(s(metin));
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::firma(const QString& sirket_id, const QString& ad, const QStringList& istenen,
                                            const QString& hata) {
    Json kodlar = Json::array();
    for (const QString& k : istenen) kodlar.push_back(s(k));
    veri_["firmalar"].push_back(
        Json{{"sirket_id", s(sirket_id)}, {"ad", s(ad)}, {"hata", s(hata)}, {"istenen", kodlar}, {"kaynaklar", Json::object()}});
    // Without this reset, a result set before the next `kaynak` would go under the previous
    // company's source code.
    son_kod_.clear();
    return *this;
}

// Opens a company with id "1" when there is none yet, so a short test can start with a source or a
// result.
Json& EntegrasyonSonucu::son_firma() {
    if (veri_["firmalar"].empty()) firma(QStringLiteral("1"));
    return veri_["firmalar"].back();
}

Json& EntegrasyonSonucu::son_kaynak() {
    if (son_kod_.isEmpty()) kaynak(QStringLiteral("gib_efatura_alis"));
    // The reference points into `veri_`; use it at once, since adding a company can move the
    // array's elements.
    return son_firma()["kaynaklar"][s(son_kod_)];
}

EntegrasyonSonucu& EntegrasyonSonucu::kaynak(const QString& kod) {
    son_kod_ = kod;
    // Opening the same code again for one company starts it empty and drops the results it held.
    son_firma()["kaynaklar"][s(kod)] = Json::object();
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::menu_yok() {
    son_kaynak()["menu"] = false;
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::getir(const Json& pano_satirlari, const QString& kontor, const QString& hata,
                                            bool sifre_yok) {
    // Anything but an array, such as null, becomes an empty list; `sifre_yok` is written only when
    // true.
    Json g{{"pano", pano_satirlari.is_array() ? pano_satirlari : Json::array()}, {"kontor", s(kontor)}, {"hata", s(hata)}};
    if (sifre_yok) g["sifre_yok"] = true;
    son_kaynak()["getir"] = std::move(g);
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::liste(const Json& satirlar) {
    son_kaynak()["liste"] = Json{{"satirlar", satirlar}, {"hata", ""}};
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::liste_hatasi(const QString& hata) {
    son_kaynak()["liste"] = Json{{"satirlar", Json::array()}, {"hata", s(hata)}};
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::detay(const Json& satirlar) {
    son_kaynak()["detay"] = Json{{"satirlar", satirlar.is_array() ? satirlar : Json::array()}};
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::ivd(const Json& satirlar, const QStringList& notlar) {
    Json n = Json::array();
    for (const QString& m : notlar) n.push_back(s(m));
    son_kaynak()["ivd"] = Json{{"satirlar", satirlar}, {"hata", ""}, {"notlar", n}};
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::ivd_hatasi(const QString& hata, const QStringList& notlar) {
    // `ivd` replaces the whole entry and sets an empty `hata`, so the failure text has to be set
    // after it.
    ivd(Json::array(), notlar);
    son_kaynak()["ivd"]["hata"] = s(hata);
    return *this;
}

EntegrasyonSonucu& EntegrasyonSonucu::kaynak_hatasi(const QString& hata) {
    son_kaynak()["hata"] = s(hata);
    return *this;
}

Json EntegrasyonSonucu::pano(const QString& sinif, const QString& metin) { return Json{{"c", s(sinif)}, {"t", s(metin)}}; }

Json EntegrasyonSonucu::belge(const QString& no, const QString& tarih, const QString& tur, const QString& vkn,
                              const QString& unvan, const QString& onay, const QString& fis_no, const QString& ettn,
                              const QString& plaka) {
    Json j{{"belge_numarasi", s(no)},   {"belge_tarihi", s(tarih)}, {"belge_turu", s(tur)},
           {"alici_vkn_tckn", s(vkn)},  {"alici_unvan_ad_soyad", s(unvan)}, {"onay_durumu", s(onay)},
           {"fis_no", s(fis_no)},       {"ettn", s(ettn)}};
    // The plate is the one optional key; other fields left empty are written as empty strings.
    if (!plaka.isEmpty()) j["plaka"] = s(plaka);
    return j;
}

Json EntegrasyonSonucu::ivd_satiri(const QString& no, const QString& tarih, const QString& vkn, const QString& unvan) {
    return Json{{"faturaNo", s(no)}, {"duzenlemeTarihi", s(tarih)}, {"duzenleyenVkn", s(vkn)}, {"duzenleyenUnvan", s(unvan)}};
}

bool EntegrasyonSonucu::yaz(const QString& yol) const {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(altyapi::json_metni(veri_, 1));
    // QSaveFile replaces the target only here, and a failed write above makes `commit` return
    // false, leaving an earlier file as it was.
    return f.commit();
}

} // namespace test_destek
