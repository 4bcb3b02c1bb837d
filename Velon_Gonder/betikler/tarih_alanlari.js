// The names (else ids) of the visible inputs, other than hidden, button and submit ones, whose
// trimmed value looks like a date (DD.MM.YYYY or DD/MM/YYYY), each once, in document order.
try {
  var l = [], ogeler = document.querySelectorAll('input');
  for (var i = 0; i < ogeler.length; i++) {
    var o = ogeler[i], tur = String(o.type || '').toLowerCase();
    if (tur === 'hidden' || tur === 'button' || tur === 'submit') continue;
    if (o.offsetParent === null) continue;
    if (!/^\d{2}[.\/]\d{2}[.\/]\d{4}$/.test(String(o.value || '').trim())) continue;
    var ad = o.getAttribute('name') || o.id;
    if (ad && l.indexOf(ad) < 0) l.push(ad);
  }
  return l;
} catch (e) {
  return [];
}
