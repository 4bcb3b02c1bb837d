#include "Cekirdek/duyurular.h"

#include <algorithm>
#include <iterator>

namespace cekirdek::duyurular {

namespace {

// A record as written below: up to eleven bullets, the unused ones null.
struct Ham {
    const char* surum;
    const char* tarih;
    const char* baslik;
    const char* maddeler[11];
};

// The release notes, newest first. A new version goes at the top.
constexpr Ham NOTLAR[] = {
    {"1.140.0", "27.10.2026", "Yeni hesaplar: önce ekleyin, sonra toplu eşitleyin",
     {"Hesap seç penceresindeki 'Yeni Hesap Ekle…' artık Velon'a gitmeyi beklemez: hesap hemen eklenir, seçilebilir ve kullanılabilir; arka arkaya istediğiniz kadar hesap ekleyebilirsiniz.",
      "Velon'a henüz gönderilmeyen hesaplar listede turuncu 'Velon'a gönderilmedi' diye görünür; yanlış eklediyseniz sağ tıklayıp silebilirsiniz.",
      "'Hs.Planı Eşitle (N yeni)' düğmesi bekleyen hesapların hepsini tek seferde Velon'a ekler, sonra planı eşitler.",
      "Eşitlemeden fiş üretir ya da Velon'a gönderirseniz program uyarır ve önce planı eşitler, iş ardından kendiliğinden sürer.",
      "Sıradaki boş kod artık alt gruptan gelir: '320' yazınca satıcıların durduğu 320.001'in sıradaki numarası önerilir."}},
    {"1.139.0", "27.10.2026", "Faturalar: %0 matrah ayrı satır",
     {"Fatura sekmesinde %0 KDV'li matrahlar artık ayrı bir satırda görünür; KDV'li tutarlarla karışmaz.",
      "Fatura fişinde %0 matrah kendi hesabına yazılır; hesabı KDV Matrisi penceresinden seçebilirsiniz.",
      "Fatura raporu %0 matrahlı faturaları ayrı bir başlık altında listeler."}},
};

constexpr const char* IPUCU_METINLERI[] = {
    "F1 klavye kısayollarını gösterir; tanıtım turunu da oradan yeniden başlatabilirsiniz.",
    "Firma listesindeyken yazmaya başlamak aramayı açar; Enter ilk eşleşen firmayı açar.",
    "Hesap Özeti sekmesinde bir hesaba çift tıklayın: o hesabın hareket dökümü ayrı pencerede açılır.",
    "Çıktılar panelindeki rozet şablonun güncel olup olmadığını söyler — kırmızıysa yeniden üretin.",
    "Bir kuralı '\u21C9 Tüm Hesaplara' ile firmanın bütün banka hesaplarına yayabilirsiniz.",
    "\U0001F4C5 Dönem düğmesiyle ekstrenin yalnız seçtiğiniz ayları fişe girer — ekstre yine tamamıyla yüklenir.",
    "Ekstre sekmesindeki süzgeçler Excel gibi çalışır: eşit · küçük · büyük · arasında · boş ise.",
    "Denetim botu üretilen dosyaya güvenmez: ekstreyi sıfırdan okuyup fişi 30'dan fazla kontrolden geçirir.",
};

} // namespace

const std::vector<SurumNotu>& SURUM_NOTLARI() {
    static const std::vector<SurumNotu> tablo = [] {
        std::vector<SurumNotu> t;
        t.reserve(std::size(NOTLAR));
        for (const Ham& h : NOTLAR) {
            SurumNotu n{QString::fromUtf8(h.surum), QString::fromUtf8(h.tarih), QString::fromUtf8(h.baslik), {}};
            for (const char* m : h.maddeler)
                if (m) n.maddeler << QString::fromUtf8(m);
            t.push_back(std::move(n));
        }
        return t;
    }();
    return tablo;
}

const QStringList& IPUCLARI() {
    static const QStringList liste = [] {
        QStringList l;
        for (const char* m : IPUCU_METINLERI) l << QString::fromUtf8(m);
        return l;
    }();
    return liste;
}

std::vector<SurumNotu> duyurular(const std::vector<SurumNotu>& tablo, int en_cok) {
    const auto n = std::min<std::size_t>(tablo.size(), static_cast<std::size_t>(std::max(1, en_cok)));
    return {tablo.begin(), tablo.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<SurumNotu> duyurular(int en_cok) { return duyurular(SURUM_NOTLARI(), en_cok); }

qint64 gun_numarasi(const QDate& gun) { return gun.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1; }

QString gunun_ipucu(const QStringList& ipuclari, const QDate& bugun) {
    if (ipuclari.isEmpty()) return {};
    const qint64 n = ipuclari.size();
    return ipuclari.at(static_cast<int>(((gun_numarasi(bugun) % n) + n) % n));
}

QString gunun_ipucu(std::optional<QDate> bugun) {
    return gunun_ipucu(IPUCLARI(), bugun.value_or(QDate::currentDate()));
}

} // namespace cekirdek::duyurular
