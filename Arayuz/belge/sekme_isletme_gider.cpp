// The expenses tab: the correction of one record.
#include "Arayuz/belge/diyalog_gider_duzelt.h"
#include "Arayuz/belge/sekme_isletme.h"

#include "Arayuz/ortak/modal.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Fis_Ortak/cerceve.h"

namespace arayuz::sekme_isletme {

bool SekmeGiderler::duzenle(int no) {
    if (!firma) return false;
    Json kayit;
    try {
        for (const Json& k : cekirdek::isletme_gider::aktif_kayitlar(firma->ad)) {
            const Json& n = fis_ortak::json_al(k, "no");
            if (n.is_number() && int(n.get<double>()) == no) kayit = k;
        }
    } catch (...) {
        kayit = Json();
    }
    if (!kayit.is_object()) return false;
    diyalog_gider_duzelt::GiderDuzeltDiyalogu d(firma->ad, kayit, this);
    return modal::ac(d) == QDialog::Accepted;
}

} // namespace arayuz::sekme_isletme
