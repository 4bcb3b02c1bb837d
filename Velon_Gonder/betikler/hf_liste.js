// A voucher list for the document search: its ready state, whether the filter's mark is still
// on the document (the old page), the text of every table row with an onclick attribute and
// the first 80 characters of the page text.
try {
  var satirlar = [], l = document.querySelectorAll('tr[onclick]');
  for (var i = 0; i < l.length; i++) satirlar.push(String(l[i].innerText || l[i].textContent || ''));
  var metin = document.body ? String(document.body.innerText || document.body.textContent || '') : '';
  return {hazir: document.readyState, bayrak: !!document.__kto_filtre, satirlar: satirlar, metin: metin.substring(0, 80)};
} catch (e) {
  return {hata: String(e && e.message || e)};
}
