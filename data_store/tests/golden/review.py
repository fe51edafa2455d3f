# Review of the golden files: every line rebuilt from the byte
# layouts (offsets typed in from the layout tables) and compared whole.
import sys, os
G = sys.argv[1]
def sj(s): return s.encode('cp932')

def num_field(code_number, width, add=0):
    t = str(code_number + add)
    t = t[-width:]
    return t.rjust(width).encode()

# ---- bodies from the layout tables --------------------------------------
def insurer_fields():
    f = [(0,2,'H',1),(2,3,'H',2),(5,2,'H',3)]
    f += [(7+7*(n-1),7,'K',n) for n in range(1,21)]
    f += [(147+7*(n-1),7,'I',n) for n in range(1,17)]
    f += [(259+7*(n-1),7,'T',n) for n in range(1,15)]
    f += [(357,7,'T',16)]
    f += [(364,12,'H',4),(376,12,'H',5),(388,12,'H',6),(400,12,'H',7)]
    return f

def household_part_fields():
    f = [(0,2,1),(2,3,2),(5,2,3),(7,1,4),(8,6,5),(14,1,6),(15,1,7),(16,1,8),(17,1,9),(18,1,11),
         (19,6,13),(25,6,14),(31,6,18),(37,6,19),(43,6,15),(49,6,16),(55,1,20),(56,1,21),(57,2,17)]
    out = [(o,w,n) for o,w,n in f]
    offs=[0,11,22,31,40,52,60,72,84,93]; wid=[11,11,9,9,12,8,12,12,9,12]
    rows=[(59,10),(164,10),(269,10),(374,9),(467,9),(560,9),(653,9),(746,9),(839,9)]
    for i,(ro,items) in enumerate(rows):
        r = i%3 + 1
        for k in range(1,items+1):
            out.append((ro+offs[k-1], wid[k-1], 20*(r-1)+k))
    out.append((932,2,0))  # D00
    return out

PERSON=[(0,2,1),(2,1,2),(3,1,3),(4,1,4),(5,5,5),(10,1,6),(11,2,7),(13,10,8),(23,8,12),(31,10,13),(41,6,15),(47,10,16),(57,10,17)]

def member_fields():
    f=[(0,2,1),(2,3,2),(5,1,3),(6,5,4),(11,12,11),(23,12,12),(35,9,13),(44,12,21),(56,12,22),(68,9,23),
       (77,12,31),(89,12,32),(101,9,33),(110,12,41),(122,12,42),(134,9,43)]
    return f

def body(kind, pref, ins, change):
    if kind==1:
        b = bytearray(b' '*412)
        for o,w,_,n in insurer_fields(): b[o:o+w]=num_field(n,w,change)
        b[0:2]=pref.encode(); b[2:5]=ins.encode(); b[5:7]=b'01'
    elif kind==2:
        b = bytearray(b' '*1805)
        for o,w,n in household_part_fields(): b[o:o+w]=num_field(n,w,change)
        b[5:7]=b'07'; b[7:8]=b'3'; b[8:14]=b'000123'; b[932:934]=b' 2'
        for p in range(2):
            base=934+67*p
            for o,w,n in PERSON: b[base+o:base+o+w]=num_field(n,w,change)
            b[base:base+2]= b'00' if p==0 else b'01'
        b[0:2]=pref.encode(); b[2:5]=ins.encode()
    else:
        b = bytearray(b' '*237)
        for o,w,n in member_fields(): b[o:o+w]=num_field(n,w,change)
        b[5:6]=b'3'; b[6:11]=b'00042'; b[143:145]=b' 3'
        b[145:146]=num_field(51,1,change); b[146:147]=num_field(52,1,change)
        b[147:152]=num_field(53,5,change); b[152:153]=num_field(54,1,change)
        for i in (1,2):
            o=153+7*(i-1)
            b[o:o+1]=num_field(51,1,change); b[o+1:o+2]=num_field(52,1,change); b[o+2:o+7]=num_field(53,5,change)
        b[0:2]=pref.encode(); b[2:5]=ins.encode()
    return bytes(b)

def header(kind, numbering, stamp, source, status, deleted):
    h = bytearray(b' '*50)
    h[0:4]=b'2023'; h[4:14]=numbering.encode(); h[14:22]=stamp[:8].encode()
    h[22:23]=str(kind).encode(); h[23:24]=source.encode(); h[24:25]=str(status).encode()
    h[25:26]=b'0'; h[26:27]=b'0'; h[27:33]=stamp[8:].encode(); h[33:35]=b'  '
    h[35:36]=deleted.encode(); h[36:37]=b' '
    if kind==2: h[37:39]=b'22'; h[39:50]=b'23'.ljust(11)
    return bytes(h)

def line(kind, n, stamp, source, status, deleted, change=0, pref='13', ins='101', numbering=None):
    l = header(kind, numbering or '%010d'%n, stamp, source, status, deleted) + body(kind,pref,ins,change)
    assert len(l)=={1:462,2:1855,3:287}[kind]
    return l

SUF={1:'HS',2:'SE',3:'KI'}
bad=0
for kind in (1,2,3):
    store=[line(kind,1,'20231005090001','3',0,'0'),
           line(kind,2,'20231006101500','2',0,'0',change=10),
           line(kind,3,'20231007174530','2',1,'1')]
    exp=b''.join(l+b'\r\n' for l in store)
    sub=[line(kind,1,'20231005090001','3',0,'0',numbering='1310100001'),
         line(kind,2,'20231006101500','2',0,'0',change=10,numbering='1310100002')]
    expsub=b''.join(l+b'\r\n' for l in sub)
    r4=line(kind,4,'20231008080000','2',0,'0',ins='102')
    r5=line(kind,5,'20231008080001','2',0,'0',pref='14',ins='105')
    def names(pref, insn):
        return b' '*10 + pref.ljust(10) + insn.ljust(30)
    own = sj('千代田区国民健康保険表示ソフト') # 30 bytes: cut before 組合
    assert len(own)==30
    tokyo=sj('東京都特別'); kana=sj('神奈川県')
    if kind==3:
        lst=[r4,store[0],r5,store[1]]
    else:
        lst=[r4+names(tokyo,sj('中央区')), store[0]+names(tokyo,own), r5+names(kana,sj('＊＊＊＊')), store[1]+names(tokyo,own)]
        assert all(len(l)=={1:512,2:1905}[kind] for l in lst)
    explst=b''.join(l+b'\r\n' for l in lst)
    for name,e in (('CyosaData_%s.txt'%SUF[kind],exp),('TZ_R05_13101_%s.txt'%SUF[kind],expsub),('LstCyosahyo_%s.txt'%SUF[kind],explst)):
        got=open(os.path.join(G,name),'rb').read()
        if got!=e:
            bad+=1
            i=next((i for i in range(min(len(got),len(e))) if got[i]!=e[i]), min(len(got),len(e)))
            print('DIFF',name,'at',i,len(got),len(e),got[max(0,i-20):i+20],e[max(0,i-20):i+20])
        else: print('ok',name,len(got))
sys.exit(1 if bad else 0)
