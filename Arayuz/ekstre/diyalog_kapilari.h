#pragma once
// The doors through which the main window and the company screens open the statement
// workbench's dialogs: each asks its test hook first and otherwise opens the dialog.
#include "Arayuz/ekstre/diyalog_donem.h"
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"
#include "Arayuz/ekstre/diyalog_kural.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_ogrenilen.h"
#include "Arayuz/ekstre/diyalog_velon_ogren.h"
#include "Arayuz/ekstre/diyalog_yevmiye.h"
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <memory>

namespace arayuz::diyaloglar {

// The statement-layout window (Arayuz/ekstre/diyalog_ekstre_duzeni.h) unless a test hook
// answers.
inline EkstreDuzeniSonucu ekstre_duzeni(const QString& yol, QWidget* ust) {
    if (kancalar().ekstre_duzeni) return kancalar().ekstre_duzeni(yol, ust);
    diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu d(yol, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.kaydedildi};
}
// The learn window over the analysis (Arayuz/ekstre/diyalog_oneri.h) unless a test hook
// answers; `eklenen` counts the rules it wrote. `panel`: the result panel's unsaved decisions
// on this account, shown on their rows as such.
inline OneriDiyalogSonucu oneri(const cekirdek::oneri::OneriSonucu& sonuc, QWidget* ust,
                                const ekran_sonuc::EkstreKararlari& panel = {}) {
    if (kancalar().oneri) return kancalar().oneri(sonuc, ust);
    diyalog_oneri::OneriDiyalogu d(sonuc, ust);
    d.panel_kararlarini_goster(panel);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.denetime_gonder, int(d.eklenen.size()), d.kaydedildi, d.kaydedilen_izler};
}
// The AI-suggestion approval window (Arayuz/ekstre/diyalog_yz_oneri.h) unless a test hook
// answers.
inline YzOneriDiyalogSonucu yz_oneri(const YzOneriIstegi& istek, QWidget* ust) {
    if (kancalar().yz_oneri) return kancalar().yz_oneri(istek, ust);
    diyalog_yz_oneri::YzOneriDiyalogu d(istek.firma, istek.oneriler, istek.bulunamayan, istek.not_metni, ust,
                                        istek.firma_geneli ? istek.etiketler : QStringList{}, istek.sebep,
                                        istek.bulunamayan_toplam, istek.plan_secenekleri, istek.sik_hesaplar);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.kabuller, d.kabul_indisleri, d.bekleyen_istendi};
}
// The journal-learning approval window (Arayuz/ekstre/diyalog_yevmiye.h) unless a test hook
// answers.
inline YevmiyeDiyalogSonucu yevmiye(const cekirdek::yevmiye::YevmiyeAnaliz& analiz, QWidget* ust) {
    if (kancalar().yevmiye) return kancalar().yevmiye(analiz, ust);
    diyalog_yevmiye::YevmiyeDiyalogu d(analiz, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.kabul};
}
// `firma`: the open company's key, empty with none.
// The rule editor of the account (Arayuz/ekstre/diyalog_kural.h) unless a test hook answers.
inline KuralSonucu kural(const cekirdek::firma::Firma& firma, const cekirdek::firma::BankaHesabi& hesap, QWidget* ust) {
    if (kancalar().kural) return kancalar().kural(firma, hesap, ust);
    diyalog_kural::KuralDiyalogu d(firma, hesap, ust);
    modal::ac(d);
    return {true, d.degisti};
}
// The company's learned-matches window (Arayuz/ekstre/diyalog_ogrenilen.h) unless a test hook
// answers. A company folder that cannot be listed is not opened: its sentence is shown.
inline OgrenilenSonucu ogrenilen(const QString& firma, const QString& kural_yolu, QWidget* ust) {
    if (kancalar().ogrenilen) return kancalar().ogrenilen(firma, kural_yolu, ust);
    std::unique_ptr<diyalog_ogrenilen::OgrenilenDiyalogu> d;
    try {
        d = std::make_unique<diyalog_ogrenilen::OgrenilenDiyalogu>(firma, kural_yolu, ust);
    } catch (...) {
        modal::bildir(ust, QMessageBox::Critical, QStringLiteral("Öğrenilen Kararlar"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        return {};
    }
    modal::ac(*d);
    return {true, d->degisti};
}
// The month chooser of learning from Velon's journal (Arayuz/ekstre/diyalog_velon_ogren.h)
// unless a test hook answers.
inline VelonOgrenSonucu velon_ogren(const cekirdek::firma::Firma& firma, QWidget* ust) {
    if (kancalar().velon_ogren) return kancalar().velon_ogren(firma, ust);
    diyalog_velon_ogren::VelonOgrenDiyalogu d(firma, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, kabul ? d.aylar() : QStringList{}, kabul ? d.hesap() : QString()};
}
// The period window (Arayuz/ekstre/diyalog_donem.h) unless a test hook answers.
inline DonemSonucu donem(const DonemIstegi& istek, QWidget* ust) {
    if (kancalar().donem) return kancalar().donem(istek, ust);
    diyalog_donem::DonemDiyalogu d(istek.firma, istek.kural_yolu, istek.etiket, istek.hesaplar, istek.hesap_kodu, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.degisti, d.secili, d.aralik, d.defter_degisti};
}

} // namespace arayuz::diyaloglar
