// The bank accounts tab: adding, editing and deleting bank accounts, and applying the POS
// request of the bank account dialog.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_plan_bankalari.h"
#include "Arayuz/firma/ekran_firma.h"  // _EylemNotu
#include "Cekirdek/firma/banka_karti.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/hizmet/silinenler.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QStackedWidget>
#include <QPushButton>

namespace arayuz {

namespace pb = parca_bildirim;
namespace fm = cekirdek::firma;

// Call it only from inside a catch block: the text is made from std::current_exception(), which is
// null once no exception is being handled. The catch blocks pass just a title and need not name
// the exception type.
void _hata_kutusu(QWidget* ust, const QString& baslik) {
    modal::bildir(ust, QMessageBox::Critical, baslik, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
}

void SekmeBankalar::_banka_ekle() {
    // A false from _plan_engeli() ends the action before a dialog opens. The null check on firma
    // comes first because the dialog below dereferences it.
    if (!firma || !_plan_engeli()) return;
    BankaDiyalogu d(*firma, this);
    if (modal::ac(d) != QDialog::Accepted) return;
    try {
        fm::banka_ekle(firma->ad, d.banka_adi, d.hesap_kodu, d.hesap_adi, d.varsayilan_kod, d.varsayilan_ad, d.iban,
                       d.belge_turu, d.fis_eki, d.para_birimi);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Banka eklenemedi"));
        return;
    }
    // Reached only when the account was added, so no POS rule is written for a card that failed. A
    // POS failure reports itself and does not undo the new account; degisti() is still emitted,
    // after both writes.
    _pos_istegini_uygula(d);
    Q_EMIT degisti();
}

void SekmeBankalar::_plandan_ekle() {
    namespace bk = cekirdek::banka_karti;
    if (!firma || !_plan_engeli()) return;
    QList<bk::PlanBankasi> adaylar;
    try {
        // The guard lives only inside the try block. On an exception, unwinding destroys it before
        // the handler opens its message box.
        const bicim::bekleme_imleci imlec;
        adaylar = bk::plan_bankalari(firma->ad);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Hesap planı okunamadı"));
        return;
    }
    // With no candidates the dialog would have nothing to offer, so the tab's note tells the user
    // what to do instead.
    if (adaylar.isEmpty()) {
        not_etiketi->setText(QStringLiteral("Hesap planında 102 altında alt hesap yok — banka hesabını Velon'da 102 altında "
                                            "açıp hesap planını yeniden yükleyin."));
        return;
    }
    PlanBankalariDiyalogu d(*firma, adaylar, this);
    if (modal::ac(d) != QDialog::Accepted) return;
    // A copy, because the notice is built after degisti() and should not depend on what the
    // signal's receivers do to firma.
    const QString ad = firma->ad;
    bk::TopluEkleme T;
    try {
        const bicim::bekleme_imleci imlec;
        T = bk::plandan_ekle(ad, d.secilenler(), d.secim_gecici.first, d.secim_gecici.second, d.belge_turu());
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Bankalar eklenemedi"));
        return;
    }
    // Emitted even if some accounts were refused: T can hold added cards and errors side by side,
    // and the added ones must appear.
    Q_EMIT degisti();
    QString metin = QStringLiteral("%1 — %2 banka kartı hesap planından açıldı.").arg(ad, QString::number(T.eklenen.size()));
    if (!T.hatalar.isEmpty()) {
        QStringList ilk;
        // At most three refusals are spelled out while the total is still given. With 5 errors the
        // text reads "Eklenemeyen 5:" followed by three "code (reason)" items joined by "; ".
        for (const auto& [kod, sebep] : T.hatalar.mid(0, 3)) ilk << QStringLiteral("%1 (%2)").arg(kod, sebep);
        metin += QStringLiteral(" Eklenemeyen %1: %2").arg(QString::number(T.hatalar.size()), ilk.join(QStringLiteral("; ")));
    }
    pb::bildir(this, metin, QString::fromLatin1(T.hatalar.isEmpty() ? pb::OK : pb::UYARI));
}

// The card is read again from its rule file, edited in the dialog, compared with what was read,
// and written only if something differs. The POS request and the result on screen follow after a
// successful write.
void SekmeBankalar::_banka_duzenle() {
    const auto h = _secili_hesap();
    if (!firma || !h || !_plan_engeli()) return;
    fm::BankaDetay detay;
    try {
        // This one reading both fills the dialog and serves as the baseline for the comparison
        // below, so the two must stay the same object.
        detay = fm::banka_detay(h->kural_yolu);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Banka okunamadı"));
        return;
    }
    BankaDiyalogu d(*firma, this, detay);
    if (modal::ac(d) != QDialog::Accepted) return;
    // Confirmed as it was: nothing is written, nothing on screen is refreshed, and the notice
    // says so.
    const auto ayni = [](const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); };
    const PosIstegi pos = d.pos_istegi();
    // An empty document type in the card stands for BELGE_TURU. Without this, a dialog that
    // returns the default for such a card would count as a change.
    const QString belge = detay.belge_turu.trimmed().isEmpty() ? fis_ortak::BELGE_TURU : detay.belge_turu;
    // Kept apart from the other comparisons because it is used twice: for the unchanged test, and
    // to decide whether the final notice may speak of refreshed rows.
    const bool ayarlar_ayni = ayni(d.belge_turu.toUpper(), belge.toUpper()) && ayni(d.varsayilan_kod, detay.varsayilan_kod) &&
                              ayni(d.varsayilan_ad, detay.varsayilan_ad);
    // Both IBANs pass through iban_duzelt, so a difference that it evens out is no change. A POS
    // request of "yaz" or "sil" counts as a change even when every field of the card is equal.
    if (ayarlar_ayni && ayni(d.banka_adi, detay.banka_adi) && ayni(diyalog_banka::iban_duzelt(d.iban), diyalog_banka::iban_duzelt(detay.iban)) &&
        ayni(d.hesap_kodu, detay.kod) && ayni(d.hesap_adi, detay.ad) && ayni(d.fis_eki, detay.fis_eki) &&
        ayni(d.para_birimi.toUpper(), detay.para_birimi.toUpper()) && pos.tur != QStringLiteral("yaz") &&
        pos.tur != QStringLiteral("sil")) {
        pb::bildir(this, QStringLiteral("%1 — değişiklik yok, kart olduğu gibi kaldı.").arg(h->banka_adi()),
                   QString::fromLatin1(pb::OK));
        return;
    }
    try {
        // The old rule path identifies the card, since the account code may itself be among the
        // edited values.
        fm::banka_guncelle(firma->ad, h->kural_yolu, d.banka_adi, d.hesap_kodu, d.hesap_adi, d.varsayilan_kod,
                           d.varsayilan_ad, d.iban, d.belge_turu, d.fis_eki, d.para_birimi);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Banka güncellenemedi"));
        return;
    }
    // The POS rule goes under d.hesap_kodu, the code after the edit, so the card has to be updated
    // first. The step after it also runs when the settings are equal, as a new name or code must
    // reach the panel too; only its row count is then replaced by 0.
    _pos_istegini_uygula(d);
    // Rows are said refreshed only when their document type or waiting account changed.
    const int tazelenen = ayarlar_ayni ? (_banka_degisimini_yansit(h->kod, d), 0) : _banka_degisimini_yansit(h->kod, d);
    const QString banka = d.banka_adi;
    Q_EMIT degisti();
    pb::bildir(this,
               QStringLiteral("%1 güncellendi%2 Fişe yansıması için aktarımı yeniden çalıştırın.")
                   .arg(banka, tazelenen > 0
                                   ? QStringLiteral(" — ekrandaki %1 hareket yeni belge türü/geçici hesapla tazelendi.").arg(tazelenen)
                                   : QStringLiteral(".")),
               QString::fromLatin1(pb::OK));
}

// Brings the result on screen in line with the edited card. It returns the panel's count of
// refreshed rows, or 0 when another account's result is shown, there is no result, or the result
// was dropped.
int SekmeBankalar::_banka_degisimini_yansit(const QString& eski_kod, const BankaDiyalogu& d) {
    const auto S = sonuc->sonuc;
    if (!S || S->banka_hesabi.first != eski_kod) return 0;
    if (d.hesap_kodu != eski_kod) {
        // The result on screen came from the old code's outputs: not patched, dropped.
        _sonuc_hafiza.remove(eski_kod);
        sonuc->temizle();
        _paneli_ac(bos);
        _odak_kapat();
        return 0;
    }
    // The code is unchanged here, so the result can be patched in place. An empty account name is
    // replaced by the bank name.
    return sonuc->banka_ayarlari_degisti(d.belge_turu, {d.varsayilan_kod, d.varsayilan_ad},
                                         {d.hesap_kodu, d.hesap_adi.isEmpty() ? d.banka_adi : d.hesap_adi}, d.banka_adi);
}

void SekmeBankalar::_banka_sil() {
    const auto h = _secili_hesap();
    if (!firma || !h) return;
    int kural = 0;
    try {
        // The count only feeds the question below. If the card cannot be read it stays 0 and the
        // deletion can still be confirmed.
        kural = fm::banka_detay(h->kural_yolu).kural_sayisi;
    } catch (...) {
        kural = 0;
    }
    const QString banka = h->banka_adi();
    const QString ayrinti =
        QStringLiteral("Bu hesaba ait HER ŞEY silinecek: %1 kural, yüklü ekstre, muavin ve bu hesap için üretilmiş bütün "
                       "fişler ile şablon kopyaları.")
            .arg(kural) +
        QStringLiteral("\n\n") +
        QStringLiteral("Öğrenilen eşleştirmeler (hafıza) firma geneli olduğu için korunur. Bu işlem geri alınamaz; "
                       "silmeden önce güvenlik kopyası %1 klasörüne alınır.")
            .arg(cekirdek::temizlik::SILINEN_DIZINI());
    if (!bicim::onay_sor(this, QStringLiteral("Bankayı sil"),
                         QStringLiteral("%1 (%2) listeden kaldırılsın mı?").arg(banka, h->kod),
                         QStringLiteral("Kalıcı Olarak Sil"), ayrinti, true, true))
        return;
    fm::Yukleme y;
    try {
        y = fm::banka_sil(firma->ad, h->kural_yolu);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Banka silinemedi"));
        return;
    }
    // The remembered result goes before the signal, so that a receiver refreshing the tab finds no
    // entry under the deleted code.
    _sonuc_hafiza.remove(h->kod);
    Q_EMIT degisti();
    pb::bildir(this,
               QStringLiteral("%1 silindi — %2 dosya, %3 şablon/rapor.%4")
                   .arg(banka, QString::number(y.silinen.size()), QString::number(y.cikti.size()),
                        y.yedek.isEmpty() ? QString() : QStringLiteral(" Güvenlik kopyası: %1").arg(QFileInfo(y.yedek).fileName())),
               QString::fromLatin1(pb::OK));
}

void SekmeBankalar::_pos_istegini_uygula(const BankaDiyalogu& d) {
    if (firma) pos_istegini_uygula(this, firma->ad, d);
}

// Failures are shown here and not passed on, so callers carry on with their refresh. It emits no
// signal itself: a caller on the tab has to emit degisti() afterwards.
void pos_istegini_uygula(QWidget* ust, const QString& ad, const BankaDiyalogu& d) {
    const PosIstegi istek = d.pos_istegi();
    // Any kind other than "yaz" or "sil" means there is nothing to do. Past the "yaz" branch,
    // therefore, the request can only be "sil".
    if (ad.isEmpty() || (istek.tur != QStringLiteral("yaz") && istek.tur != QStringLiteral("sil"))) return;
    if (istek.tur == QStringLiteral("yaz")) {
        try {
            // The document type comes from the POS request and not from the card, so the POS
            // voucher can carry a different one.
            fm::pos_kural_yaz(ad, d.hesap_kodu, d.banka_adi, {istek.gider.first, istek.gider.second},
                              {istek.pos_girisleri.first, istek.pos_girisleri.second}, istek.desen, d.iban,
                              istek.belge_turu);
        } catch (...) {
            _hata_kutusu(ust, QStringLiteral("POS tanımı yazılamadı"));
            return;
        }
        pb::bildir(ust,
                   QStringLiteral("POS tanımı kaydedildi — POS masrafı fişi bundan sonra \"Aktarımı Çalıştır\" ile "
                                  "birlikte otomatik üretilir (Velon'a banka fişinden AYRI yüklenir)."),
                   QString::fromLatin1(pb::OK));
        return;
    }
    // The card itself is already saved at this point. Declining keeps the POS definition and
    // leaves the card's other changes in place.
    if (!bicim::onay_sor(ust, QStringLiteral("POS tanımı silinsin mi?"),
                         QStringLiteral("\"%1\" hesabının POS tanımı ve bu tanımdan üretilmiş POS fişleri SİLİNECEK (önce "
                                        "güvenlik kopyası alınır).")
                             .arg(d.banka_adi.isEmpty() ? d.hesap_kodu : d.banka_adi),
                         QStringLiteral("POS Tanımını Sil"), {}, true, true))
        return;
    QStringList silinen;
    try {
        silinen = fm::pos_kural_sil(ad, d.hesap_kodu);
    } catch (...) {
        _hata_kutusu(ust, QStringLiteral("POS tanımı silinemedi"));
        return;
    }
    pb::bildir(ust, QStringLiteral("POS tanımı silindi (%1 dosya).").arg(silinen.size()), QString::fromLatin1(pb::OK));
}

} // namespace arayuz
