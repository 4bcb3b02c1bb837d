// Velon's company box of this document: its value and the [value, text] pair of each option
// in box order; nothing when the document has no box.
var k = document.getElementById('SirketCombo');
if (!k || !k.options) return null;
var l = [];
for (var i = 0; i < k.options.length; i++) l.push([String(k.options[i].value), String(k.options[i].text).trim()]);
return {secili: String(k.value == null ? '' : k.value), secenekler: l};
