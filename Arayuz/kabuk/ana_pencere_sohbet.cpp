// The main window's chat: questions of the chat pane run on the chat worker, answers stream
// into the pane, and a task the model filed runs only when the user approves its card, through
// the window's ordinary starters with the task's number.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/sohbet.h"

namespace arayuz {

namespace {

namespace gorevler = cekirdek::gorevler;
namespace pb = arayuz::parca_bildirim;

constexpr char ONCEKI_SURUYOR[] = "Önceki soru hâlâ cevaplanıyor.";
constexpr char SLOT_ALINAMADI[] = "Başka bir işlem çalışırken onaylandı — bitince sohbetten yeniden isteyin.";

} // namespace

// Creates the engine on the first call and returns that same one afterwards. `_sohbet_gonder`
// calls it for this effect alone, so that `sohbet` is set before the worker gets it;
// `_sohbet_sifirla` tests the pointer itself and so creates nothing.
cekirdek::sohbet::Sohbet& AnaPencere::_sohbet_motoru() {
    if (!sohbet) sohbet = std::make_shared<cekirdek::sohbet::Sohbet>();
    return *sohbet;
}

void AnaPencere::_sohbet_gonder(const QString& metin, const QStringList& gorseller) {
    // One question runs at a time. The check comes before the pane is touched, so a refused
    // question adds no message and opens no answer there.
    if (sohbet_yurutucu && sohbet_yurutucu->calisiyor()) {
        bildir(QString::fromUtf8(ONCEKI_SURUYOR), QString::fromLatin1(pb::UYARI));
        return;
    }
    sohbet_paneli->kullanici_mesaji_ekle(metin, gorseller);
    sohbet_paneli->yanit_basladi();
    sohbet_paneli->mesgul(true);

    // The context tells the model which page is in front. The company's name goes in only with the
    // company page in front and a company loaded; otherwise `aktif_firma` is absent rather than
    // empty.
    altyapi::Json baglam = altyapi::Json::object();
    const bool firma_sayfasi = yigin && yigin->currentWidget() == ekran_firma;
    baglam["acik_ekran"] = firma_sayfasi ? "firma_sayfasi" : "firma_listesi";
    if (firma_sayfasi && !ekran_firma->firma.ad.isEmpty()) baglam["aktif_firma"] = altyapi::ss(ekran_firma->firma.ad);

    _sohbet_motoru();
    auto* isci = new isciler::SohbetIscisi(sohbet, metin, gorseller, baglam);
    connect(isci, &isciler::SohbetIscisi::parca, sohbet_paneli, &SohbetPaneli::yanit_parcasi);
    connect(isci, &isciler::SohbetIscisi::arac, sohbet_paneli, &SohbetPaneli::arac_notu);
    connect(isci, &isciler::SohbetIscisi::gorev_istendi, this, &AnaPencere::_sohbet_gorev_istendi);
    connect(isci, &isciler::SohbetIscisi::bitti, this, &AnaPencere::_sohbet_bitti);
    connect(isci, &isciler::SohbetIscisi::hata, this, &AnaPencere::_sohbet_hata);
    // The previous question's executor has finished; it goes with its worker.
    if (sohbet_yurutucu) sohbet_yurutucu->deleteLater();
    // The guard at the top asks this pointer, so the new executor takes the old one's place before
    // it starts.
    sohbet_yurutucu = new isciler::IsYurutucu(isci, this);
    sohbet_yurutucu->basla();
}

void AnaPencere::_sohbet_bitti(const QVariant& cevap) {
    // A result of another type still closes the answer, with an empty cost text. This handler and
    // `_sohbet_hata` both lift the busy state that `_sohbet_gonder` set.
    sohbet_paneli->yanit_bitti(cevap.canConvert<cekirdek::sohbet::Cevap>()
                                   ? cevap.value<cekirdek::sohbet::Cevap>().maliyet_metni()
                                   : QString());
    sohbet_paneli->mesgul(false);
}

void AnaPencere::_sohbet_hata(const QString& mesaj) {
    sohbet_paneli->hata_goster(mesaj);
    sohbet_paneli->mesgul(false);
}

void AnaPencere::_sohbet_sifirla() {
    // The pane refuses "Yeni Sohbet" while a question runs; the engine is not touched then.
    if (sohbet_yurutucu && sohbet_yurutucu->calisiyor()) return;
    if (sohbet) sohbet->sifirla();
}

void AnaPencere::_sohbet_gorev_istendi(int no, const QString& tur, const QString& firma, const QString& gerekce) {
    // The number fills %1 first; the two-argument call then fills the two remaining markers in one
    // pass, so a "%3" inside a company name is not taken for a marker.
    QString metin = QStringLiteral("Görev #%1 — %2: %3").arg(no).arg(firma, cekirdek::sohbet::gorev_etiketi(tur));
    if (!gerekce.isEmpty()) metin += QStringLiteral("\nGerekçe: %1").arg(gerekce);
    sohbet_paneli->onay_karti_ekle(no, metin);
}

void AnaPencere::_gorev_karari(int no, bool onaylandi) {
    // A number without a task ends here quietly. The task is looked up again at the decision, so
    // the card needs to carry nothing but its number.
    const std::optional<gorevler::Gorev> gorev = gorevler::bul(no);
    if (!gorev) return;
    if (!onaylandi) {
        gorevler::guncelle(no, QString::fromLatin1(gorevler::VAZGECILDI));
        return;
    }
    // No rule file: the company's main account.
    const QString& firma = gorev->firma;
    const QString& tur = gorev->tur;
    // Stays false until a starter accepts the job; the last line reads it to tell a refused start
    // from a running one.
    bool aldi = false;
    if (tur == QLatin1String("banka_aktarim")) {
        aldi = aktarimi_baslat(firma, QString(), no);
    } else if (tur == QLatin1String("pos_masrafi")) {
        aldi = pos_baslat(firma, QString(), no);
    } else if (tur == QLatin1String("velon_ogren")) {
        aldi = ogrenmeyi_baslat(firma, QString(), no);
    } else if (tur == QLatin1String("mutabakat")) {
        aldi = mutabakati_baslat(firma, QString(), no);
    } else if (tur == QLatin1String("ogren_analiz")) {
        aldi = oneriyi_baslat(firma, QString(), no);
    } else {
        // An unknown type closes the task as an error with the type in its note, so an approved
        // task is not left open with no job behind it.
        gorevler::guncelle(no, QString::fromLatin1(gorevler::HATA),
                           QStringLiteral("Görev türü tanınmadı: %1").arg(cekirdek::sohbet::temsil(tur)));
        return;
    }
    // No job took the number over, so no result handler will close the task; it is closed here
    // with the reason.
    if (!aldi) gorevler::guncelle(no, QString::fromLatin1(gorevler::VAZGECILDI), QString::fromUtf8(SLOT_ALINAMADI));
}

} // namespace arayuz
