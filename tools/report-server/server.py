#!/usr/bin/env python3
"""Stand-in for the institutional HTTP services the client reaches, for the local run and the tests.

  GET /relatorios/<fabrica>?relatorio=NAME&&key=value...   a small document naming the report and
      every parameter it received: FabricaPDF (a real PDF), FabricaHTML, FabricaDOC (RTF, offered as
      a .doc attachment) and FabricaXLS (a BIFF2 worksheet, offered as an .xls attachment)
  GET /foto/<hash>[/<width>/<height>]                       a small PNG drawn from the hash
  GET /GerenciadorWeb/api/autenticacao?usuario=U&senha=S   the library's token for its service account
  GET /GerenciadorWeb/api/usuario/<card>/nadaconsta        the library clearance (header "token" required);
      cards ending in 9 have pending loans
  GET /matricula?cc=N                                       the online-enrolment page of a bond

Every request line is appended to the --log file, so tests can check what arrived. With --port 0
the system picks a free port; --port-file receives the port actually bound.
Standard library only.
"""
import argparse
import hashlib
import html
import os
import struct
import sys
import threading
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, unquote, urlsplit


def parametros(query):
    # Items come as "&&key=value", sometimes "&key=value"; empty items are skipped.
    return parse_qsl(query, keep_blank_values=True)


def linhas_documento(relatorio, itens):
    return [f"Relatório: {relatorio}"] + [f"{k} = {v}" for k, v in itens]


# --- documents --------------------------------------------------------------------------------------

def pdf(relatorio, itens):
    def texto_pdf(s):
        b = s.encode("cp1252", errors="replace")
        return b.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)")

    linhas = linhas_documento(relatorio, itens)
    conteudo = [b"BT /F1 16 Tf 56 780 Td (" + texto_pdf(linhas[0]) + b") Tj ET"]
    y = 750
    conteudo.append(b"BT /F1 11 Tf 56 %d Td (Parametros recebidos:) Tj ET" % y)
    for linha in linhas[1:] or ["(nenhum)"]:
        y -= 16
        if y < 40:
            break
        conteudo.append(b"BT /F1 11 Tf 72 %d Td (" % y + texto_pdf(linha) + b") Tj ET")
    fluxo = b"\n".join(conteudo)
    objetos = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        b"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d >>\nstream\n" % len(fluxo) + fluxo + b"\nendstream",
        b"<< /Title (" + texto_pdf(relatorio) + b") /Producer (report-server stand-in) >>",
    ]
    saida = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    posicoes = []
    for n, corpo in enumerate(objetos, 1):
        posicoes.append(len(saida))
        saida += b"%d 0 obj\n" % n + corpo + b"\nendobj\n"
    xref = len(saida)
    saida += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objetos) + 1)
    for p in posicoes:
        saida += b"%010d 00000 n \n" % p
    saida += b"trailer\n<< /Size %d /Root 1 0 R /Info 6 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objetos) + 1, xref)
    return bytes(saida)


def pagina_html(relatorio, itens):
    linhas = "".join(f"<tr><th>{html.escape(k)}</th><td>{html.escape(v)}</td></tr>" for k, v in itens)
    return (f"<!DOCTYPE html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>{html.escape(relatorio)}</title>"
            "<style>body{font-family:sans-serif;margin:2em}th{text-align:left;padding-right:1em}</style></head>"
            f"<body><h1>Relatório: {html.escape(relatorio)}</h1><table id=\"parametros\">{linhas}</table>"
            "</body></html>").encode("utf-8")


def rtf(relatorio, itens):
    def texto_rtf(s):
        r = []
        for c in s:
            if c in "\\{}":
                r.append("\\" + c)
            elif ord(c) < 128:
                r.append(c)
            else:
                cp = ord(c) if ord(c) < 32768 else ord(c) - 65536
                r.append(f"\\u{cp}?")
        return "".join(r)

    corpo = "\\par\n".join(texto_rtf(l) for l in linhas_documento(relatorio, itens))
    return ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\n" + corpo + "\\par\n}\n").encode("ascii")


def xls(relatorio, itens):
    # BIFF2 worksheet: a plain stream of records that spreadsheet programs still read.
    def registro(tipo, dados):
        return struct.pack("<HH", tipo, len(dados)) + dados

    def rotulo(linha, coluna, texto):
        b = texto.encode("cp1252", errors="replace")[:255]
        return registro(0x0004, struct.pack("<HH", linha, coluna) + b"\x00\x00\x00" + bytes([len(b)]) + b)

    saida = registro(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    saida += registro(0x0042, struct.pack("<H", 1252))
    saida += rotulo(0, 0, "Relatório") + rotulo(0, 1, relatorio)
    for n, (k, v) in enumerate(itens, 1):
        saida += rotulo(n, 0, k) + rotulo(n, 1, v)
    return saida + registro(0x000A, b"")


def png(semente, largura=48, altura=64):
    cor = hashlib.sha1(semente.encode("utf-8")).digest()[:3]
    fundo = bytes((235, 235, 235))
    linhas = bytearray()
    for y in range(altura):
        linhas.append(0)
        for x in range(largura):
            # a head and shoulders, so a photo frame shows something recognisable
            cabeca = (x - largura / 2) ** 2 + (y - altura * 0.35) ** 2 < (largura * 0.22) ** 2
            ombros = y > altura * 0.65 and abs(x - largura / 2) < largura * 0.4
            linhas += cor if cabeca or ombros else fundo

    def bloco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados))

    return (b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", struct.pack(">IIBBBBB", largura, altura, 8, 2, 0, 0, 0))
            + bloco(b"IDAT", zlib.compress(bytes(linhas))) + bloco(b"IEND", b""))


FABRICAS = {
    "pdf": (pdf, "application/pdf", None),
    "html": (pagina_html, "text/html; charset=utf-8", None),
    "doc": (rtf, "application/msword", "doc"),
    "xls": (xls, "application/vnd.ms-excel", "xls"),
}


def fabrica(nome):
    nome = nome.lower()
    return FABRICAS.get(nome[len("fabrica"):] if nome.startswith("fabrica") else nome)


# The library's service account the stand-in accepts (tests and the demo set the client's to it).
BIBLIOTECA_USUARIO = os.environ.get("STANDIN_BIBLIOTECA_USUARIO", "secretaria")
BIBLIOTECA_SENHA = os.environ.get("STANDIN_BIBLIOTECA_SENHA", "conta-de-teste")
BIBLIOTECA_TOKEN = hashlib.sha1((BIBLIOTECA_USUARIO + ":" + BIBLIOTECA_SENHA).encode("utf-8")).hexdigest()


# --- server -------------------------------------------------------------------------------------

class Tratador(BaseHTTPRequestHandler):
    server_version = "report-server-standin/1.0"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        partes = urlsplit(self.path)
        caminho = [p for p in partes.path.split("/") if p]
        if len(caminho) == 2 and caminho[0] == "relatorios":
            return self.relatorio(caminho[1], partes.query)
        if len(caminho) in (2, 4) and caminho[0] == "foto":
            return self.responder(200, "image/png", png(unquote(caminho[1])))
        if caminho[:3] == ["GerenciadorWeb", "api", "autenticacao"]:
            return self.autenticacao_biblioteca(partes.query)
        if len(caminho) == 5 and caminho[:3] == ["GerenciadorWeb", "api", "usuario"] and caminho[4] == "nadaconsta":
            return self.nada_consta(unquote(caminho[3]))
        if caminho == ["matricula"]:
            cc = html.escape(dict(parse_qsl(partes.query)).get("cc", ""))
            return self.responder(200, "text/html; charset=utf-8",
                                  f"<html><body><h1>Matrícula on-line</h1><p>cc {cc}</p></body></html>".encode("utf-8"))
        return self.responder(404, "text/plain; charset=utf-8", b"not found\n")

    def autenticacao_biblioteca(self, query):
        itens = dict(parse_qsl(query, keep_blank_values=True))
        if (itens.get("usuario"), itens.get("senha")) != (BIBLIOTECA_USUARIO, BIBLIOTECA_SENHA):
            return self.responder(401, "application/json", b'{"erro":"401","mensagem":"Usuario ou senha invalidos"}')
        return self.responder(200, "application/json", ('"' + BIBLIOTECA_TOKEN + '"').encode("ascii"))

    def nada_consta(self, cartao):
        if self.headers.get("token") != BIBLIOTECA_TOKEN:
            return self.responder(401, "application/json; charset=utf-8",
                                  '{"erro":"401","mensagem":"Token inválido"}'.encode("utf-8"))
        mensagem = "Possui pendências na biblioteca" if cartao.endswith("9") else "Nada consta"
        corpo = '{"cartao":"%s","mensagem":"%s"}' % (cartao, mensagem)
        return self.responder(200, "application/json; charset=utf-8", corpo.encode("utf-8"))

    def relatorio(self, nome_fabrica, query):
        f = fabrica(nome_fabrica)
        itens = parametros(query)
        nomes = [v for k, v in itens if k == "relatorio"]
        if f is None or not nomes:
            return self.responder(400, "text/plain; charset=utf-8",
                                  "Requisição inválida: fábrica ou relatório ausente\n".encode("utf-8"))
        gerar, tipo, extensao = f
        relatorio = nomes[0]
        outros = [(k, v) for k, v in itens if k != "relatorio"]
        anexo = None
        if extensao:
            seguro = "".join(c for c in relatorio if c.isalnum() or c in "-_") or "relatorio"
            anexo = f'attachment; filename="{seguro}.{extensao}"'
        self.responder(200, tipo, gerar(relatorio, outros), anexo)

    def responder(self, codigo, tipo, corpo, anexo=None):
        self.send_response(codigo)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.send_header("Cache-Control", "no-store")
        if anexo:
            self.send_header("Content-Disposition", anexo)
        self.end_headers()
        self.wfile.write(corpo)

    def log_request(self, code="-", size="-"):
        self.server.registrar(f"{self.requestline}\t{code}")

    def log_message(self, formato, *args):
        # errors only; requests go to the log file through log_request
        sys.stderr.write("report-server: " + (formato % args) + "\n")


class Servidor(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, endereco, arquivo_log):
        super().__init__(endereco, Tratador)
        self.trava = threading.Lock()
        self.arquivo_log = arquivo_log

    def registrar(self, linha):
        if not self.arquivo_log:
            return
        with self.trava, open(self.arquivo_log, "a", encoding="utf-8") as f:
            f.write(linha + "\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bind", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--port-file")
    p.add_argument("--log")
    a = p.parse_args()
    servidor = Servidor((a.bind, a.port), a.log)
    if a.port_file:
        temporario = a.port_file + ".tmp"
        with open(temporario, "w") as f:
            f.write(f"{servidor.server_address[1]}\n")
        os.replace(temporario, a.port_file)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
