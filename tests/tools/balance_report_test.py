#!/usr/bin/env python3
"""The balance report on a small fixture of run lines: the page and its plots are written, the
card table counts offers, picks and the survival of the picking runs, the field table totals the
elites, chests and events, the prices come from the data, and runs that did not finish are listed,
not counted. On lines of two skill levels the tuning's figures come from the average level only,
the targets stand beside what was reached, the groups table keeps each level apart, and the
survival-by-skill plot is drawn."""

import html
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "balance_report.py")
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def report_of(fixture):
    """The report made from the run lines of `fixture`: its folder (to clean up) and its page."""
    folder = tempfile.TemporaryDirectory()
    subprocess.run([sys.executable, TOOL, os.path.join(HERE, fixture), "--data", os.path.join(HERE, "balance_data"),
                    "--out", folder.name], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(folder.name, "report.html"), encoding="utf-8") as f:
        return folder, f.read()


class BalanceReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder, cls.page = report_of("balance_fixture.jsonl")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def table_row(self, table, first_cell):
        body = re.search(rf'<table id="{table}">(.*?)</table>', self.page, re.S).group(1)
        for row in re.findall(r"<tr[^>]*>(.*?)</tr>", body, re.S):
            cells = [re.sub(r"<[^>]+>", "", c) for c in re.findall(r"<td[^>]*>(.*?)</td>", row, re.S)]
            if cells and cells[0] == first_cell:
                return cells
        self.fail(f"no row {first_cell!r} in table {table}")

    def test_every_plot_is_a_png_the_page_shows(self):
        for name in ("survival.png", "levels.png", "crowd.png", "gold.png"):
            with self.subTest(plot=name):
                self.assertIn(f'<img src="{name}"', self.page)
                with open(os.path.join(self.folder.name, name), "rb") as f:
                    self.assertEqual(f.read(8), PNG_MAGIC)

    def test_the_card_table_counts_offers_picks_and_survival_when_picked(self):
        # card: offered, picked, share, mean survival of the runs that picked it (the crashed run has none)
        cases = {"Gatling": ["4", "2", "50%", "7:30"], "Cannon": ["3", "1", "33%", "2:00"],
                 "Heavy Rounds": ["4", "1", "25%", "1:00"], "Tesla": ["2", "1", "50%", "5:00"],
                 "Frost": ["1", "0", "0%", "–"], "Halo": ["1", "0", "0%", "–"]}
        for card, expected in cases.items():
            with self.subTest(card=card):
                self.assertEqual(self.table_row("cards", card)[1:], expected)

    def test_the_field_table_totals_elites_chests_and_events_of_the_finished_runs(self):
        # what: in all runs, per finished run (four finished; the crashed run's figures are left out)
        cases = {"elites that came": ["4", "1.00"], "elites killed": ["3", "0.75"],
                 "chests of 1 card": ["2", "0.50"], "chests of 3 cards": ["1", "0.25"],
                 "event: Swarm": ["1", "0.25"], "event: Ring": ["1", "0.25"], "event: GoldRush": ["1", "0.25"]}
        for what, expected in cases.items():
            with self.subTest(what=what):
                self.assertEqual(self.table_row("field", what)[1:], expected)
        self.assertNotIn("chests of 5 cards", self.page)

    def test_the_evolutions_table_counts_each_recipe_the_runs_completed_even_none(self):
        # recipe: runs, share of the four finished runs, median survival of those runs
        cases = {"StormPyre": ["2", "50%", "7:30"], "Blizzard": ["1", "25%", "10:00"], "Inferno": ["0", "0%", "–"],
                 "Eclipse": ["0", "0%", "–"]}  # a recipe kept in a template of a kind folder
        for recipe, expected in cases.items():
            with self.subTest(recipe=recipe):
                self.assertEqual(self.table_row("recipes", recipe)[1:], expected)
        self.assertEqual(self.table_row("choices", "reroll")[1:], ["3", "0.75"])
        self.assertEqual(self.table_row("choices", "skip")[1:], ["0", "0.00"])

    def test_the_pacing_table_is_the_default_characters_and_the_groups_count_every_run(self):
        first = self.table_row("pacing", "first level-up (median time)")
        self.assertEqual(first[1:], ["0:18", "yes"], "median of 15, 25 and 18 s, Ranger only")
        ranger = self.table_row("groups", "Ranger")
        self.assertEqual(ranger[2:4], ["3", "0"])
        self.assertEqual(ranger[6:8], ["1", "1"], "one run reached the boss and won")
        pyro = self.table_row("groups", "Pyro")
        self.assertEqual(pyro[2:5], ["2", "1", "1:00"], "the crashed run is counted, not measured")

    def test_prices_come_from_the_data_and_unfinished_runs_are_listed(self):
        self.assertIn("Character prices: Pyro 300.", self.page)
        self.assertRegex(self.page, r"Pyro/damage seed 2: crashed \(SIGSEGV\)")
    def test_without_heat_runs_there_is_no_ladder_table(self):
        self.assertNotIn('<table id="heat">', self.page)


class HeatLadderReportTest(unittest.TestCase):
    """Ranger at Heat 0 to 3: the ladder table gives each level's win rate and median survival
    and whether it fell from the level below; the pacing and group tables keep to Heat 0."""

    @classmethod
    def setUpClass(cls):
        cls.folder, cls.page = report_of("balance_heat_fixture.jsonl")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def heat_row(self, heat):
        row = re.search(rf'<tr data-character="Ranger" data-heat="{heat}"[^>]*>(.*?)</tr>', self.page, re.S)
        self.assertIsNotNone(row, f"no row for Heat {heat}")
        return [re.sub(r"<[^>]+>", "", c) for c in re.findall(r"<td[^>]*>(.*?)</td>", row.group(1), re.S)]

    def test_each_level_has_its_win_rate_median_and_fall(self):
        expected = {0: ["3", "33%", "6:40", "–"], 1: ["3", "33%", "4:10", "yes"],
                    2: ["3", "0%", "2:00", "yes"], 3: ["3", "0%", "2:20", "no"]}
        for heat, cells in expected.items():
            with self.subTest(heat=heat):
                self.assertEqual(self.heat_row(heat)[2:], cells)

    def test_the_groups_count_the_plain_runs_only(self):
        body = re.search(r'<table id="groups">(.*?)</table>', self.page, re.S).group(1)
        ranger = [re.sub(r"<[^>]+>", "", c) for c in re.findall(r"<td[^>]*>(.*?)</td>", body, re.S)]
        self.assertEqual(ranger[2], "3", "the three Heat 0 runs")


class BalanceSkillsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder, cls.page = report_of("balance_skills_fixture.jsonl")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def rows(self, table):
        body = re.search(rf'<table id="{table}">(.*?)</table>', self.page, re.S).group(1)
        rows = [[html.unescape(re.sub(r"<[^>]+>", "", c)) for c in re.findall(r"<td[^>]*>(.*?)</td>", row, re.S)]
                for row in re.findall(r"<tr[^>]*>(.*?)</tr>", body, re.S)]
        return [cells for cells in rows if cells]

    def target(self, start):
        for cells in self.rows("pacing"):
            if cells[0].startswith(start):
                return cells[1:]
        self.fail(f"no target row starting {start!r}")

    def test_the_targets_are_measured_at_the_average_skill(self):
        cases = {
            "median survival of Ranger 4–7 min": ["5:00", "yes"],  # 240, 300, 700 s; not the 0.25 runs
            "at least 15% of Ranger's runs reach the boss": ["33% (1/3)", "yes"],
            "Pyro's median within ±20% of Ranger's": ["7:00 (+40%)", "no"],
            "every card picked in 10%–85% of the draws that offer it (damage)": ["0%–67%", "no"],
        }
        for start, expected in cases.items():
            with self.subTest(target=start):
                self.assertEqual(self.target(start), expected)

    def test_each_skill_level_has_its_row_and_the_plot_is_drawn(self):
        levels = sorted(cells[-1] for cells in self.rows("groups") if cells[0] == "Ranger")
        self.assertEqual(levels, ["0.25", "0.5"])
        self.assertIn('<img src="skills.png"', self.page)
        self.assertTrue(os.path.getsize(os.path.join(self.folder.name, "skills.png")) > 0)


if __name__ == "__main__":
    unittest.main()
