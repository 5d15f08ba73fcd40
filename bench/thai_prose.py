# The Thai lines of translation catalogues (.mo) and of a browser language pack's string
# files, each distinct line once, written in TIS-620 with CR LF; characters the code page lacks
# are left out. Usage: thai_prose.py OUT DIR...
import gettext, sys, os, zipfile, re
out = []
def add(text):
    for line in text.splitlines():
        line = line.strip()
        if any('\u0e01' <= c <= '\u0e5b' for c in line):
            out.append(line)
for root in sys.argv[2:]:
    for dirpath, _, files in os.walk(root):
        for f in files:
            p = os.path.join(dirpath, f)
            if f.endswith('.mo') and '/th/' in p:
                try:
                    cat = gettext.GNUTranslations(open(p, 'rb'))._catalog
                except Exception:
                    continue
                for v in cat.values():
                    if isinstance(v, str): add(v)
            elif f.endswith('.xpi'):
                with zipfile.ZipFile(p) as z:
                    for n in z.namelist():
                        if n.endswith(('.ftl', '.properties', '.dtd')):
                            for line in z.read(n).decode('utf-8', 'replace').splitlines():
                                m = re.match(r'\s*[\w.-]+\s*=\s*(.*)', line) or re.match(r'<!ENTITY\s+\S+\s+"(.*)">', line)
                                if m: add(m.group(1))
seen = set(); lines = []
for l in out:
    if l not in seen:
        seen.add(l); lines.append(l)
data = ''.join(l + '\r\n' for l in lines).encode('cp874', errors='ignore')
open(sys.argv[1], 'wb').write(data)
print(len(lines), 'lines', len(data), 'bytes')
