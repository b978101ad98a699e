#!/usr/bin/env python3
# Runs the program's subcommands as a script would: CSV and JSON read back by Python's own
# parsers, exit statuses and error lines, regional formats, and the manual page naming every
# option the help lists.
# usage: cli-process-test.py PROGRAM MANPAGE
import csv
import io
import json
import os
import re
import subprocess
import sys

program, manpage = sys.argv[1], sys.argv[2]
faults = []


def check(ok, what):
    if not ok:
        faults.append(what)
        print("FAIL:", what, file=sys.stderr)


def run(args, locale="C.UTF-8", stdin=""):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LC_NUMERIC")}
    env["LC_ALL"] = locale
    p = subprocess.run([program] + args, input=stdin.encode(), capture_output=True, env=env,
                       timeout=60)
    return p.returncode, p.stdout.decode(), p.stderr.decode()


MORTGAGE = ["loan", "--amount", "350000", "--rate", "6.5%", "--years", "30", "--schedule"]

# CSV: figures, an empty record, then the schedule; every number plain.
status, out, err = run(MORTGAGE + ["--format", "csv"])
check(status == 0 and err == "", f"csv run: {status} {err}")
records = list(csv.reader(io.StringIO(out, newline="")))
blank = records.index([])
figures = {r[0]: r[1:] for r in records[1:blank]}
header, rows = records[blank + 1], records[blank + 2:]
check(records[0] == ["Figure", "Value"], f"csv heading {records[0]}")
check(figures["Payment"] == ["2212.24"], f"csv payment {figures.get('Payment')}")
check(header == ["Period", "Payment", "Cum. Payment", "Interest", "Cum. Interest", "Balance"],
      f"csv schedule header {header}")
check(len(rows) == 362, f"csv schedule rows {len(rows)}")
check(rows[0] == ["Opening", "", "", "", "", "350000.00"], f"csv opening {rows[0]}")
check(rows[1][:2] == ["1", "-2212.24"], f"csv first period {rows[1]}")
check(rows[360][1] == "-2210.12" and rows[360][5] == "0.00", f"csv last period {rows[360]}")
check(rows[361][0] == "Total" and rows[361][3] == figures["Amount of Interest"][0] == "446404.28",
      f"csv total {rows[361]}")

# JSON: the same figures and schedule, numbers as numbers.
status, out, err = run(MORTGAGE + ["--format", "json"])
check(status == 0, f"json run: {status} {err}")
data = json.loads(out)
check(data["payment"] == 2212.24 and data["periods"] == 360, f"json figures {data}")
check(data["schedule"]["columns"] == header, "json columns")
as_csv = [["" if v is None else v if isinstance(v, str) else f"{v:.2f}" if isinstance(v, float)
           else str(v) for v in row] for row in data["schedule"]["rows"]]
check(as_csv == rows, "json schedule rows differ from the csv's")
status, out, _ = run(["irr", "-100", "230", "-132", "--format", "json"])
data = json.loads(out)
check(data["irrPerPeriod"] == [10.0, 20.0] and len(data["notes"]) == 1, f"json irr {data}")
status, out, _ = run(["days", "2026-01-01", "2026-12-31", "--format", "json"])
check(json.loads(out) == {"startDate": "2026-01-01", "endDate": "2026-12-31", "daysApart": 364,
                          "daysApart360US": 360, "daysApart360Euro": 359, "notes": []},
      f"json days {out}")

# The regional format of the text, from the locale alone (Qt carries the locale data).
for locale, typed, rate, shown in [("C", "350,000", "6.5", "2,212.24"),
                                   ("de_DE.UTF-8", "350.000", "6,5", "2.212,24")]:
    status, out, err = run(["loan", "--amount", typed, "--rate", rate, "--years", "30"], locale)
    payment = re.search(r"^Payment:\s+(\S+)$", out, re.M)
    check(status == 0 and payment and payment.group(1) == shown, f"{locale}: {out}{err}")

# Bad input: nothing on standard output, one line on standard error naming the option.
for args, want_status, want in [
    (["loan", "--amount", "1", "--rate", "6", "--periods", "12", "--colour", "red"], 2,
     "numora loan: --colour: unknown option."),
    (["loan", "--amount", "1", "--rate", "6", "--periods"], 2,
     "numora loan: --periods: missing value (N)."),
    (["loan", "--amount", "1", "--rate", "six", "--periods", "12"], 2,
     "numora loan: --rate: 'six' cannot be read:"),
    (["loan", "--amount", "1000", "--payment", "-100", "--periods", "12", "--solve", "rate"], 1,
     "numora loan: Rate cannot be found"),
    (["cashflows", "--rate", "8"], 2, "numora cashflows: standard input: There are no cash flows"),
]:
    status, out, err = run(args)
    check(status == want_status and out == "" and err.count("\n") == 1 and err.startswith(want),
          f"{args}: status {status}, out {out!r}, err {err!r}")

# The file: 10,000 flows one a line with a last newline, and a heading with 9,999.
flows = "-100000\n" + "11\n" * 9999
for stdin in (flows, "Amount\n" + "-100000\n" + "11\n" * 9998):
    status, out, err = run(["cashflows", "--format", "json"], stdin=stdin)
    check(status == 0 and json.loads(out)["netPresentValue"] is not None, f"10,000 flows: {err}")

# Each refusal: its status, its one line, nothing on standard output.
MONEY = "922,337,203,685,477.58"
for args, stdin, want_status, want in [
    (["days", "-1000", "2026-01-01"], "", 2,
     "numora days: --start: '-1000' is not a date (yyyy-mm-dd)."),
    (["days", "5", "2026-01-01"], "", 2, "numora days: --start: '5' is not a date (yyyy-mm-dd)."),
    (["cashflows", "--dated"], "2026-01-01,-1000\n", 2,
     "numora cashflows: standard input: line 1, column 1: '2026-01-01' is not a number."),
    (["loan", "--amount", "1e400", "--rate", "6", "--years", "30"], "", 2,
     f"numora loan: --amount: '1e400' is not an amount from 0 to {MONEY}."),
    (["loan", "--amount", "-200000", "--rate", "6", "--years", "30"], "", 2,
     f"numora loan: --amount: '-200000' is not an amount from 0 to {MONEY}."),
    (["irr", "-100", "abc"], "", 2, "numora irr: 'abc' cannot be read:"),
    (["--nosuch"], "", 2, "numora: Unknown option '--nosuch'. Try 'numora --help'."),
]:
    status, out, err = run(args, stdin=stdin)
    check(status == want_status and out == "" and err.count("\n") == 1 and err.startswith(want),
          f"{args}: status {status}, out {out!r}, err {err!r}")

# A batch of good and bad lines: every good result, each bad line named, status 1.
status, out, err = run(["loan", "--batch"], stdin="amount,rate,years\n350000,6.5,30\n"
                       "1,x,1\n1000,12,1\n\n-5,1,1\n100000,5,10\n")
records = list(csv.DictReader(io.StringIO(out, newline="")))
check(status == 1 and [r["line"] for r in records] == ["2", "4", "7"], f"batch: {status} {out}")
check(records[0]["payment"] == "2212.24" and records[1]["payment"] == "88.85", f"batch {records}")
check(err.splitlines() == ["numora loan: line 3: column 2: 'x' is not a number",
                           f"numora loan: line 6: --amount: '-5' is not an amount from 0 to {MONEY}"],
      f"batch errors {err!r}")
status, out, _ = run(["margin", "--batch", "--format", "json"], stdin="cost,price\n40,60\n30,40\n")
check(status == 0 and [json.loads(line)["grossMargin"] for line in out.splitlines()] == [33.33, 25.0],
      f"margin batch {out}")

# A statistics fit read back as JSON.
status, out, err = run(["stats", "--format", "json", "--for-x", "6"],
                       stdin="x,y\n1,2\n2,4\n3,5\n4,4\n5,5\n")
data = json.loads(out) if status == 0 else {}
check(data.get("a") == 2.2 and data.get("b") == 0.6 and data.get("predictedY") == 5.8,
      f"stats: {status} {out} {err}")

# --help lists the subcommands; every option a subcommand's help lists is in the manual page.
status, out, _ = run(["--help"])
check(status == 0 and "Subcommands" in out and "  cashflows " in out, f"--help: {out}")
man = open(manpage, encoding="utf-8").read().replace("\\-", "-")
for name in re.findall(r"^  (\w+) ", out[out.index("Subcommands"):], re.M):
    status, text, _ = run(["help", name])
    check(status == 0, f"help {name}")
    check(f".SS {name}" in man or re.search(rf"^\.SS .*\b{name}\b", man, re.M) is not None,
          f"the manual page has no section for {name}")
    for option in re.findall(r"^  (--[\w-]+)", text, re.M):
        check(option in man, f"the manual page does not name {option} of {name}")

sys.exit(1 if faults else 0)
