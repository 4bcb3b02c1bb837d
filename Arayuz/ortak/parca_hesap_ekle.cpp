#include "Arayuz/ortak/parca_hesap_ekle.h"

#include <utility>

namespace arayuz::parca_hesap_ekle {

namespace {

std::shared_ptr<HesapEkleKapisi>& yuva() {
    static std::shared_ptr<HesapEkleKapisi> k;
    return k;
}

} // namespace

std::optional<Istek> HesapEkleKapisi::formu_ac(const Plan&, const QString&, const QString&, const QString&, bool,
                                               QWidget*) {
    return std::nullopt;
}

std::shared_ptr<HesapEkleKapisi> kapi() { return yuva(); }

void kapi_kur(std::shared_ptr<HesapEkleKapisi> k) { yuva() = std::move(k); }

} // namespace arayuz::parca_hesap_ekle
