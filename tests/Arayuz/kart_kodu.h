#pragma once
// Changes the selected bank card's account code through the bank dialog as the user does: the
// tab's edit action opens the dialog, the code is picked in its chart choice, and the dialog is
// confirmed. The record of the dialog box, seen or not.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "modal_kutu.h"

#include <QPushButton>
#include <memory>

inline std::shared_ptr<KutuKaydi> kart_kodunu_degistir(arayuz::SekmeBankalar* s, const QString& kod) {
    namespace db = arayuz::diyalog_banka;
    db::secim_kancasi() = [kod](const db::SecimIstegi&) { return std::optional(db::HesapCifti{kod, QString()}); };
    auto kutu = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
        if (auto* d = qobject_cast<arayuz::BankaDiyalogu*>(k)) {
            d->_hesap_sec();
            d->dugme_tamam->click();
        }
    });
    s->_banka_duzenle();
    db::secim_kancasi() = {};
    return kutu;
}
