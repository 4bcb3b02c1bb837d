#pragma once
// What every AI-layer test stands on: a temporary data root, an in-memory credential vault and
// the loopback fake AI service, with the service address pointed at the fake.
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "gecici_kok.h"
#include "sahte_yz_sunucu.h"

#include <memory>

struct YzOrtami {
    GeciciKok kok;
    std::shared_ptr<cekirdek::kasa::BellekKasasi> kasa = std::make_shared<cekirdek::kasa::BellekKasasi>();
    SahteYzSunucu sunucu;

    YzOrtami() { cekirdek::kasa::kasa_kur(kasa); }
    ~YzOrtami() { cekirdek::kasa::kasa_kur(nullptr); }
    YzOrtami(const YzOrtami&) = delete;
    YzOrtami& operator=(const YzOrtami&) = delete;

    // Starts the fake service and points the AI layer at it.
    bool baslat() {
        if (!sunucu.baslat()) return false;
        kok.ortam(cekirdek::yapay_zeka::TEST_ADRESI_ORTAMI, sunucu.adres());
        return true;
    }
};
