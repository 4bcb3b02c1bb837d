// The fast switch's choice in the company box's document: selects the option, tells the page
// (a bubbling change, then loadDonem) and answers the option's value and text with the period
// box's value and options after that; nothing without the box.
// arguments: option index.
var k = document.getElementById('SirketCombo');
if (!k) return null;
k.selectedIndex = arguments[0];
k.dispatchEvent(new Event('change', {bubbles: true}));
try { if (typeof loadDonem === 'function') loadDonem(); } catch (e) {}
var o = k.options[k.selectedIndex];
var d = document.getElementById('DonemCombo'), l = [];
if (d) for (var i = 0; i < d.options.length; i++) l.push([String(d.options[i].value), String(d.options[i].text).trim()]);
return {deger: String(o ? o.value : ''), metin: String(o ? o.text : '').trim(), donem: d ? String(d.value) : '', donemler: l};
