#!/usr/bin/env python3
"""The balance report: reads the lines of `shardkeep balance` (runs.jsonl) and writes
report.html with its plots beside it.

    balance_report.py RUNS.jsonl --data DATA_DIR --out DIR

The plots: survival time per character and policy; survival by the bot's skill level; the crystal level over time against the
pacing targets; the enemies on screen by minute against the crowd targets; gold per run against
the character prices (read from the data's character selection). The tables: the pacing of the
default character (the one owned from the start) with the `damage` policy at the average skill,
the targets of the tuning (survival, the boss, the characters' spread, the cards' pick rates),
every character, policy and skill in short, and every card: how often it was offered and picked, and the survival of the
runs that picked it. The prices: how many runs of the default character at an empty Forge (its
median pay, and a won run's median pay) afford each character and each tier of the Forge (every
upgrade at one more rank), with the gold per run at each Forge tier played (--forge-tiers) and
the win rate against the Forge ranks owned.
"""

import argparse
import html
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# The pacing a player of average skill should see with the default character.
LEVEL_TARGETS = [(20, 2, "first level-up by 0:20"), (90, 5, "level 5 by 1:30"), (300, 15, "level 15 by 5:00"),
                 (600, 30, "about level 30 at 10:00")]
# About: a level within this many of the target at 10:00 counts as meeting it.
LEVEL_AT_BOSS_SLACK = 3
CROWD_TARGETS = [(3, 30, 60, "busy but readable"), (7, 150, 300, "crowded")]
GOLD_TARGET = (150, 600)
# Gold spread (the highest run against the highest price) past which the plot turns logarithmic.
LOG_GOLD_SPREAD = 10
# "About two average runs".
FIRST_PRICE_RUNS = (1.5, 2.5)
# "All five about fifteen" median runs; "the whole Forge about forty won runs".
ALL_CHARACTERS_RUNS = (12, 18)
WHOLE_FORGE_WON_RUNS = (32, 48)
BOSS_SECONDS = 600
TUNED_POLICY = "damage"
# The bot's skill that stands for an average player; lines from before the levels were at 1.
TUNED_SKILL = 0.5
OLD_LINE_SKILL = 1.0
# The tuning's targets: a first run ends within these minutes, this share reaches the boss, every
# character's median lies this near the default's, and no card is picked more or less often.
SURVIVAL_TARGET = (4, 7)
BOSS_SHARE_TARGET = 0.15
CHARACTER_SPREAD = 0.20
PICK_RATE_TARGET = (0.10, 0.85)
PICK_RATE_POLICIES = ("damage", "random")
FINISHED = "finished"


def strip_comments(text):
    """The data's JSON allows // and /* */ comments outside strings."""
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_characters(data_dir):
    """[(name, price or None when owned from the start)] in the selection's order."""
    path = os.path.join(data_dir, "scenes", "game.json")
    with open(path, encoding="utf-8") as f:
        scene = json.loads(strip_comments(f.read()))
    characters = []

    def label_text(obj):
        for component in obj.get("components", []):
            if component.get("type") == "TextLabel":
                return component.get("text", "")
        return ""

    def walk(obj):
        children = obj.get("children", [])
        button = next((c for c in children if any(k.get("type") == "职业按钮" for k in c.get("components", []))), None)
        if button is not None:
            choice = next(k for k in button["components"] if k.get("type") == "职业按钮")
            name = (choice.get("player") or {}).get("template")
            price = None
            if not choice.get("isHave", False):
                lock = next((c for c in children if c.get("name") == "锁"), {})
                tag = next((c for c in lock.get("children", []) if c.get("name") == "Price"), {})
                digits = "".join(ch for ch in label_text(tag) if ch.isdigit())
                price = int(digits) if digits else None
            if name and all(name != known for known, _ in characters):
                characters.append((name, price))
        for child in children:
            walk(child)

    for root in scene.get("objects", []):
        walk(root)
    return characters


def read_recipes(data_dir):
    """The evolution recipes' names, as the data lists them (objects carrying an EvolutionRecipe)."""
    names = []

    def walk(obj):
        if isinstance(obj, dict):
            if any(isinstance(c, dict) and c.get("type") == "EvolutionRecipe" for c in obj.get("components", [])):
                names.append(obj.get("name", "?"))
            for value in obj.values():
                walk(value)
        elif isinstance(obj, list):
            for value in obj:
                walk(value)

    # Templates sit in folders by kind (templates/ui/GameCanvas.json), so each tree is walked whole.
    for folder in ("templates", "scenes"):
        for root, dirs, files in os.walk(os.path.join(data_dir, folder)):
            dirs.sort()
            for file in sorted(files):
                if file.endswith(".json"):
                    with open(os.path.join(root, file), encoding="utf-8") as f:
                        walk(json.loads(strip_comments(f.read())))
    return list(dict.fromkeys(names))


CARD_CHOICES = ("reroll", "banish", "skip", "lock")


def read_runs(path):
    runs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                runs.append(json.loads(line))
            except json.JSONDecodeError as error:
                sys.exit(f"{path}:{number}: not a JSON line: {error}")
    return runs


def level_at(run, seconds):
    """The crystal level the run had reached `seconds` into survival (None past its end)."""
    times = run.get("levelSeconds", [])
    if seconds > run.get("survivalSeconds", 0):
        return None
    start = run.get("crystalLevel", 0) - len(times)
    return start + sum(1 for t in times if t <= seconds)


def minute_value(run, minute, field):
    for census in run.get("byMinute", []):
        if census.get("minute") == minute:
            return census.get(field)
    return None


def skill_of(run):
    return float(run.get("skill", OLD_LINE_SKILL))


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def clock(seconds):
    if seconds is None:
        return "–"
    seconds = int(round(seconds))
    return f"{seconds // 60}:{seconds % 60:02d}"


def number(value, digits=0):
    if value is None:
        return "–"
    return f"{value:.{digits}f}"


class Report:
    def __init__(self, runs, characters, out_dir, recipes=()):
        self.runs = runs
        self.recipes = list(recipes)
        # Runs with a bought Forge (--forge-tiers) show only in the Forge's plots and rows.
        self.every_finished = [r for r in runs if r.get("status") == FINISHED]
        self.finished = [r for r in self.every_finished if r.get("forgeTier", 0) == 0]
        self.characters = characters
        self.out_dir = out_dir
        named = [name for name, _ in characters]
        seen = sorted({r.get("character", "") for r in runs}, key=lambda c: (named.index(c) if c in named else 99, c))
        self.character_order = seen
        self.policies = sorted({r.get("policy", "") for r in runs})
        self.skills = sorted({skill_of(r) for r in runs})
        # The level tuned for: the average one when it was played, else the nearest to it.
        self.tuned_skill = min(self.skills, key=lambda k: abs(k - TUNED_SKILL)) if self.skills else TUNED_SKILL
        owned = [name for name, price in characters if price is None]
        self.default_character = owned[0] if owned else (named[0] if named else None)

    @staticmethod
    def heat_of(run):
        return run.get("heat", 0) or 0

    def plain(self, runs):
        """The runs at Heat 0 outside endless: the game's own pacing."""
        return [r for r in runs if self.heat_of(r) == 0 and not r.get("endless")]

    def groups(self):
        """(character, policy, group) at the tuned skill: the plots and tables by character."""
        for character in self.character_order:
            for policy in self.policies:
                group = [r for r in self.plain(self.finished)
                         if r.get("character") == character and r.get("policy") == policy
                         and skill_of(r) == self.tuned_skill]
                if group:
                    yield character, policy, group

    def tuned_runs(self, character=None):
        character = character or self.default_character
        return [r for r in self.plain(self.finished) if r.get("character") == character
                and r.get("policy") == TUNED_POLICY and skill_of(r) == self.tuned_skill]

    def forge_tier_costs(self):
        """Each tier's own cost, as the runs report it (the data's Forge)."""
        for run in self.every_finished:
            if run.get("forgeTierCosts"):
                return run["forgeTierCosts"]
        return []

    def price_rows(self):
        """(what, price, median runs, won runs, target text or "", holds or None) for every
        character and Forge tier, the prices summed in buying order."""
        tuned = self.tuned_runs()
        pay = median([r.get("goldEarned") for r in tuned])
        won = median([r.get("goldEarned") for r in tuned if r.get("ending") == "boss defeated"])
        rows = []

        def runs_of(total, per_run):
            return total / per_run if per_run else None

        prices = [(name, price) for name, price in self.characters if price is not None]
        total = 0
        for index, (name, price) in enumerate(sorted(prices, key=lambda p: p[1])):
            total += price
            target, holds = "", None
            if index == 0:
                target = f"first about {FIRST_PRICE_RUNS[0]}–{FIRST_PRICE_RUNS[1]} runs"
                holds = pay is not None and FIRST_PRICE_RUNS[0] <= runs_of(price, pay) <= FIRST_PRICE_RUNS[1]
            if index == len(prices) - 1:
                target = f"all about {ALL_CHARACTERS_RUNS[0]}–{ALL_CHARACTERS_RUNS[1]} runs"
                holds = pay is not None and ALL_CHARACTERS_RUNS[0] <= runs_of(total, pay) <= ALL_CHARACTERS_RUNS[1]
            rows.append((f"{name} (characters so far {total})", price, runs_of(total, pay), runs_of(total, won),
                         target, holds))
        costs = self.forge_tier_costs()
        total = 0
        for tier, cost in enumerate(costs, 1):
            total += cost
            target, holds = "", None
            if tier == len(costs):
                target = f"whole Forge about {WHOLE_FORGE_WON_RUNS[0]}–{WHOLE_FORGE_WON_RUNS[1]} won runs"
                holds = won is not None and WHOLE_FORGE_WON_RUNS[0] <= runs_of(total, won) <= WHOLE_FORGE_WON_RUNS[1]
            rows.append((f"Forge tier {tier} (Forge so far {total})", cost, runs_of(total, pay), runs_of(total, won),
                         target, holds))
        return pay, won, rows

    def forge_groups(self):
        """{tier: finished runs of the default character with the tuned policy}."""
        groups = {}
        for run in self.every_finished:
            if run.get("character") == self.default_character and run.get("policy") == TUNED_POLICY:
                groups.setdefault(run.get("forgeTier", 0), []).append(run)
        return dict(sorted(groups.items()))

    def plot_forge_gold(self):
        figure, axes = plt.subplots(figsize=(8, 4.5))
        groups = self.forge_groups()
        costs = self.forge_tier_costs()
        tiers = list(groups)
        if tiers:
            axes.boxplot([[r.get("goldEarned", 0) for r in groups[t]] for t in tiers], positions=tiers, widths=0.4)
        for tier, cost in enumerate(costs, 1):
            axes.scatter([tier - 0.5], [cost], color="red", marker="_", s=400)
        if costs:
            axes.scatter([], [], color="red", marker="_", label="price of the next tier (every upgrade one rank more)")
            axes.set_xlim(-0.7, len(costs) + 0.5)
        axes.set_yscale("log")
        axes.set_xlabel("Forge tier played (every upgrade at this rank)")
        axes.set_ylabel("gold per run")
        axes.set_title(f"Gold per run against the Forge's tiers and prices ({self.default_character})")
        axes.legend(fontsize=8)
        return self.save(figure, "forge_gold.png")

    def plot_forge_wins(self):
        figure, axes = plt.subplots(figsize=(8, 4))
        by_ranks = {}
        for run in self.every_finished:
            if run.get("character") == self.default_character and run.get("policy") == TUNED_POLICY:
                by_ranks.setdefault(run.get("forgeRanks", 0), []).append(run.get("ending") == "boss defeated")
        ranks = sorted(by_ranks)
        rates = [sum(by_ranks[k]) / len(by_ranks[k]) for k in ranks]
        axes.plot(ranks, rates, marker="o")
        for k, rate in zip(ranks, rates):
            axes.annotate(f"{rate:.0%} of {len(by_ranks[k])}", (k, rate), textcoords="offset points", xytext=(4, 6),
                          fontsize=8)
        axes.set_ylim(0, 1.05)
        axes.set_xlabel("Forge ranks owned")
        axes.set_ylabel("runs won")
        axes.set_title(f"Win rate against the Forge ranks owned ({self.default_character})")
        return self.save(figure, "forge_wins.png")

    def save(self, figure, name):
        figure.tight_layout()
        figure.savefig(os.path.join(self.out_dir, name), dpi=100)
        plt.close(figure)
        return name

    def plot_survival(self):
        groups = list(self.groups())
        figure, axes = plt.subplots(figsize=(max(6, 1.1 * len(groups) + 2), 4.5))
        if groups:
            data = [[r.get("survivalSeconds", 0) / 60 for r in group] for _, _, group in groups]
            axes.boxplot(data, showmeans=True)
            axes.set_xticks(range(1, len(groups) + 1))
            axes.set_xticklabels([f"{c}\n{p}" for c, p, _ in groups], fontsize=8)
        for minutes, text in ((3, "a new player's first runs end 3–7"), (7, None), (BOSS_SECONDS / 60, "boss")):
            axes.axhline(minutes, color="grey", linestyle="--", linewidth=0.8)
            if text:
                axes.text(0.6, minutes + 0.1, text, fontsize=8, color="grey")
        axes.set_ylabel("survival (minutes)")
        axes.set_title("Survival time per character and policy")
        return self.save(figure, "survival.png")

    def plot_skills(self):
        """Median survival (and the middle half) by skill level, one line per character."""
        figure, axes = plt.subplots(figsize=(8, 4.5))
        policy = TUNED_POLICY if TUNED_POLICY in self.policies else (self.policies[0] if self.policies else None)
        for character in self.character_order:
            by_skill = [(k, [r.get("survivalSeconds", 0) / 60 for r in self.finished if r.get("character") == character
                             and r.get("policy") == policy and skill_of(r) == k]) for k in self.skills]
            by_skill = [(k, g) for k, g in by_skill if g]
            if not by_skill:
                continue
            levels = [k for k, _ in by_skill]
            line, = axes.plot(levels, [statistics.median(g) for _, g in by_skill], marker="o", label=character,
                              linewidth=2.5 if character == self.default_character else 1)
            if character == self.default_character:
                axes.fill_between(levels, [self.percentile(g, 25) for _, g in by_skill],
                                  [self.percentile(g, 75) for _, g in by_skill], alpha=0.2, color=line.get_color())
        axes.axhspan(*SURVIVAL_TARGET, color="green", alpha=0.1, label="first runs end 4–7 min at the average skill")
        axes.axvline(TUNED_SKILL, color="grey", linestyle="--", linewidth=0.8)
        axes.axhline(BOSS_SECONDS / 60, color="grey", linestyle=":", linewidth=0.8)
        axes.set_xlim(-0.05, 1.05)
        axes.set_xlabel("the bot's skill (0 a newcomer, 0.5 an average player, 1 its best)")
        axes.set_ylabel("survival (minutes, median)")
        axes.set_title(f"Survival by skill level ({policy} policy)")
        axes.legend(fontsize=8)
        return self.save(figure, "skills.png")

    def plot_levels(self):
        figure, axes = plt.subplots(figsize=(8, 5))
        times = list(range(0, BOSS_SECONDS + 1, 10))
        for character, policy, group in self.groups():
            if policy != TUNED_POLICY and len(self.policies) > 1:
                continue
            medians = [median([level_at(r, t) for r in group]) for t in times]
            axes.plot([t / 60 for t in times], medians, label=f"{character} ({policy})",
                      linewidth=2.5 if character == self.default_character else 1)
        tuned = self.tuned_runs()
        if tuned:
            low = [self.percentile([level_at(r, t) for r in tuned], 25) for t in times]
            high = [self.percentile([level_at(r, t) for r in tuned], 75) for t in times]
            axes.fill_between([t / 60 for t in times], [v if v is not None else float("nan") for v in low],
                              [v if v is not None else float("nan") for v in high], alpha=0.2,
                              label=f"{self.default_character} middle half")
        axes.scatter([t / 60 for t, _, _ in LEVEL_TARGETS], [lv for _, lv, _ in LEVEL_TARGETS], color="black",
                     marker="*", s=120, zorder=5, label="targets")
        axes.set_xlabel("survival (minutes)")
        axes.set_ylabel("crystal level (median of the runs still going)")
        axes.set_title("Crystal level over time")
        axes.legend(fontsize=8)
        return self.save(figure, "levels.png")

    @staticmethod
    def percentile(values, share):
        values = sorted(v for v in values if v is not None)
        if not values:
            return None
        index = min(len(values) - 1, max(0, int(round(share / 100 * (len(values) - 1)))))
        return values[index]

    def plot_crowd(self):
        figure, axes = plt.subplots(figsize=(8, 5))
        minutes = list(range(1, BOSS_SECONDS // 60 + 1))
        for character, policy, group in self.groups():
            if policy != TUNED_POLICY and len(self.policies) > 1:
                continue
            axes.plot(minutes, [median([minute_value(r, m, "enemiesOnScreen") for r in group]) for m in minutes],
                      marker="o", label=f"{character} on screen",
                      linewidth=2.5 if character == self.default_character else 1)
        tuned = self.tuned_runs()
        if tuned:
            axes.plot(minutes, [median([minute_value(r, m, "enemiesAlive") for r in tuned]) for m in minutes],
                      linestyle=":", color="black", label=f"{self.default_character} alive (also off screen)")
        for minute, low, high, text in CROWD_TARGETS:
            axes.add_patch(plt.Rectangle((minute - 0.25, low), 0.5, high - low, color="green", alpha=0.25))
            axes.text(minute + 0.3, high, f"{low}–{high} {text}", fontsize=8, color="green")
        axes.set_xlabel("minute of survival")
        axes.set_ylabel("enemies (median of the runs still going)")
        axes.set_title("Enemies on screen by minute")
        axes.legend(fontsize=8)
        return self.save(figure, "crowd.png")

    def plot_gold(self):
        figure, axes = plt.subplots(figsize=(8, 4.5))
        groups = [(c, [r.get("goldEarned", 0) for r in self.finished if r.get("character") == c])
                  for c in self.character_order]
        groups = [(c, g) for c, g in groups if g]
        prices = [price for _, price in self.characters if price is not None]
        if groups:
            values = [v for _, g in groups for v in g]
            low, high = max(1, min(values)), max(values)
            # Runs that reach the boss pay many times what the early ends pay: a log scale keeps
            # the prices and the early ends readable beside them.
            if high > LOG_GOLD_SPREAD * max(prices + [GOLD_TARGET[1]]):
                axes.set_xscale("log")
                bins = [low * (high / low) ** (i / 24) for i in range(25)]
                groups = [(c, [max(v, low) for v in g]) for c, g in groups]
            else:
                bins = 20
            axes.hist([g for _, g in groups], bins=bins, label=[c for c, _ in groups], stacked=True)
        axes.axvspan(*GOLD_TARGET, color="green", alpha=0.1, label="one run pays 150–600")
        by_price = {}
        for name, price in self.characters:
            if price is not None:
                by_price.setdefault(price, []).append(name)
        for price, names in sorted(by_price.items()):
            axes.axvline(price, color="red", linestyle="--", linewidth=0.8)
            axes.text(price, axes.get_ylim()[1] * 0.95, f" {', '.join(names)} {price}", rotation=90, fontsize=7,
                      color="red", va="top")
        axes.set_xlabel("gold earned in the run")
        axes.set_ylabel("runs")
        axes.set_title("Gold per run against the character prices")
        axes.legend(fontsize=8)
        return self.save(figure, "gold.png")

    def pacing_rows(self):
        tuned = self.tuned_runs()
        rows = []
        for seconds, level, text in LEVEL_TARGETS:
            reached = [r for r in tuned if r.get("survivalSeconds", 0) >= seconds]
            value = median([level_at(r, seconds) for r in reached])
            if seconds == BOSS_SECONDS:
                holds = value is not None and abs(value - level) <= LEVEL_AT_BOSS_SLACK
            else:
                holds = value is not None and value >= level
            rows.append((text, f"level {number(value, 1)} ({len(reached)} runs)", holds))
        first = median([(r.get("levelSeconds") or [None])[0] for r in tuned])
        rows.insert(0, ("first level-up (median time)", clock(first), first is not None and first <= 20))
        for minute, low, high, text in CROWD_TARGETS:
            value = median([minute_value(r, minute, "enemiesOnScreen") for r in tuned])
            rows.append((f"{low}–{high} on screen at {minute}:00 ({text})", number(value, 1),
                         value is not None and low <= value <= high))
        gold = median([r.get("goldEarned", 0) for r in tuned])
        rows.append(("one run pays 150–600 gold (median)", number(gold), gold is not None
                     and GOLD_TARGET[0] <= gold <= GOLD_TARGET[1]))
        prices = [price for _, price in self.characters if price is not None]
        if prices and gold:
            runs = min(prices) / gold
            rows.append((f"the first locked character ({min(prices)}) costs about two average runs",
                         f"{runs:.1f} runs", FIRST_PRICE_RUNS[0] <= runs <= FIRST_PRICE_RUNS[1]))
        return rows

    def target_rows(self):
        """The tuning's targets at the average skill, each with the figure reached."""
        tuned = self.tuned_runs()
        rows = []
        survival = median([r.get("survivalSeconds") for r in tuned])
        minutes = survival / 60 if survival is not None else None
        rows.append((f"median survival of {self.default_character} {SURVIVAL_TARGET[0]}–{SURVIVAL_TARGET[1]} min",
                     clock(survival), minutes is not None and SURVIVAL_TARGET[0] <= minutes <= SURVIVAL_TARGET[1]))
        boss = sum(1 for r in tuned if r.get("survivalSeconds", 0) >= BOSS_SECONDS)
        share = boss / len(tuned) if tuned else 0
        rows.append((f"at least {BOSS_SHARE_TARGET:.0%} of {self.default_character}'s runs reach the boss",
                     f"{share:.0%} ({boss}/{len(tuned)})", share >= BOSS_SHARE_TARGET))
        for character in self.character_order:
            if character == self.default_character or survival is None:
                continue
            own = median([r.get("survivalSeconds") for r in self.tuned_runs(character)])
            if own is None:
                continue
            off = own / survival - 1
            rows.append((f"{character}'s median within ±{CHARACTER_SPREAD:.0%} of {self.default_character}'s",
                         f"{clock(own)} ({off:+.0%})", abs(off) <= CHARACTER_SPREAD))
        for policy in PICK_RATE_POLICIES:
            rates = [rate for _, offered, _, rate, _ in self.card_rows(policy) if rate is not None and offered]
            if not rates:
                continue
            low, high = min(rates), max(rates)
            rows.append((f"every card picked in {PICK_RATE_TARGET[0]:.0%}–{PICK_RATE_TARGET[1]:.0%} of the draws "
                         f"that offer it ({policy})", f"{low:.0%}–{high:.0%}",
                         PICK_RATE_TARGET[0] <= low and high <= PICK_RATE_TARGET[1]))
        return rows

    def card_rows(self, policy=None):
        cards = {}
        for run in self.finished:
            if policy is not None and (run.get("policy") != policy or skill_of(run) != self.tuned_skill):
                continue
            picked_here = set()
            for offer in run.get("cardsOffered", []):
                for card in offer.get("cards", []):
                    cards.setdefault(card, {"offered": 0, "picked": 0, "survival": []})["offered"] += 1
            for pick in run.get("cardsPicked", []):
                card = pick.get("card")
                cards.setdefault(card, {"offered": 0, "picked": 0, "survival": []})["picked"] += 1
                picked_here.add(card)
            for card in picked_here:
                cards[card]["survival"].append(run.get("survivalSeconds", 0))
        rows = []
        for card, figures in sorted(cards.items(), key=lambda item: (-item[1]["picked"], item[0])):
            rate = figures["picked"] / figures["offered"] if figures["offered"] else None
            survival = statistics.mean(figures["survival"]) if figures["survival"] else None
            rows.append((card, figures["offered"], figures["picked"], rate, survival))
        return rows

    def field_rows(self):
        """Elites, chests and timed events: the total over the finished runs and the mean per run."""
        done = self.finished
        totals = {}

        def add(name, value):
            totals[name] = totals.get(name, 0) + (value or 0)

        for run in done:
            add("elites that came", run.get("elites"))
            add("elites killed", run.get("elitesKilled"))
            for cards, count in (run.get("chestsByCards") or {}).items():
                add(f"chests of {cards} card{'' if str(cards) == '1' else 's'}", count)
            for event, count in (run.get("events") or {}).items():
                add(f"event: {event}", count)
        runs = len(done) or 1
        return [(name, total, total / runs) for name, total in sorted(totals.items())]

    def recipe_rows(self):
        """(recipe, runs that completed it, share of the finished runs, median survival of those runs)."""
        names = list(self.recipes)
        for run in self.finished:
            for name in run.get("evolutions", []):
                if name not in names:
                    names.append(name)
        rows = []
        for name in names:
            done = [r for r in self.finished if name in r.get("evolutions", [])]
            share = len(done) / len(self.finished) if self.finished else None
            rows.append((name, len(done), share, median([r.get("survivalSeconds") for r in done])))
        return rows

    def choice_rows(self):
        """(choice, times used over the finished runs, mean per run)."""
        rows = []
        for choice in CARD_CHOICES:
            used = sum((r.get("cardChoices") or {}).get(choice, 0) for r in self.finished)
            rows.append((choice, used, used / len(self.finished) if self.finished else None))
        return rows

    def group_rows(self):
        rows = []
        tiers = sorted({r.get("forgeTier", 0) for r in self.runs})
        for tier, character in ((t, c) for t in tiers for c in self.character_order):
            for policy, skill in ((p, k) for p in self.policies for k in self.skills):
                every = [r for r in self.plain(self.runs)
                         if r.get("character") == character and r.get("policy") == policy
                         and skill_of(r) == skill and r.get("forgeTier", 0) == tier]
                if not every:
                    continue
                done = [r for r in every if r.get("status") == FINISHED]
                troubled = len(every) - len(done)
                boss = sum(1 for r in done if r.get("survivalSeconds", 0) >= BOSS_SECONDS)
                wins = sum(1 for r in done if r.get("ending") == "boss defeated")
                rows.append((f"{character} (Forge {tier})" if tier else character, policy, len(every), troubled,
                             clock(median([r.get("survivalSeconds") for r in done])),
                             number(median([r.get("crystalLevel") for r in done]), 1),
                             f"{boss}", f"{wins}", number(median([r.get("goldEarned") for r in done])),
                             number(median([r.get("turretsBuilt") for r in done]), 1),
                             number(median([r.get("framesPerSecond") for r in done])), f"{skill:g}"))
        return rows

    def heat_rows(self):
        """Each character's ladder: runs, win rate and median survival by Heat, and whether the
        median fell from the level below."""
        rows = []
        heats = sorted({self.heat_of(r) for r in self.runs})
        for character in self.character_order:
            below = None
            for heat in heats:
                every = [r for r in self.runs if r.get("character") == character and self.heat_of(r) == heat]
                if not every:
                    continue
                done = [r for r in every if r.get("status") == FINISHED]
                wins = sum(1 for r in done if r.get("ending") == "boss defeated")
                survival = median([r.get("survivalSeconds") for r in done])
                falls = None if below is None or survival is None else survival < below
                rows.append((character, heat, len(every), wins / len(done) if done else None, survival, falls))
                below = survival
        return rows

    def write(self):
        plots = [self.plot_survival(), self.plot_skills(), self.plot_levels(), self.plot_crowd(), self.plot_gold(),
                 self.plot_forge_gold(), self.plot_forge_wins()]
        parts = ["<!DOCTYPE html>", "<html lang=\"en\"><head><meta charset=\"utf-8\">",
                 "<title>Shardkeep balance report</title>", "<style>",
                 "body{font-family:sans-serif;margin:2em;max-width:1100px}",
                 "table{border-collapse:collapse;margin:1em 0}td,th{border:1px solid #bbb;padding:3px 8px}",
                 "td.n{text-align:right}.ok{background:#d8f5d0}.off{background:#f8d6d0}img{max-width:100%}",
                 "</style></head><body>", "<h1>Shardkeep balance report</h1>",
                 f"<p>{len(self.runs)} runs, {len(self.finished)} finished, "
                 f"{len(self.runs) - len(self.finished)} crashed, failed or timed out.</p>"]
        parts.append(f"<h2>Pacing: {html.escape(str(self.default_character))} with the {TUNED_POLICY} policy at "
                     f"skill {self.tuned_skill:g}</h2>")
        parts.append("<table id=\"pacing\"><tr><th>target</th><th>measured</th><th>holds</th></tr>")
        for text, value, holds in self.pacing_rows() + self.target_rows():
            parts.append(f"<tr class=\"{'ok' if holds else 'off'}\"><td>{html.escape(text)}</td>"
                         f"<td class=\"n\">{html.escape(value)}</td><td>{'yes' if holds else 'no'}</td></tr>")
        parts.append("</table>")
        parts.append("<h2>Characters and policies</h2><table id=\"groups\"><tr><th>character</th><th>policy</th>"
                     "<th>runs</th><th>crashed or failed</th><th>median survival</th><th>median level</th>"
                     "<th>reached the boss</th><th>won</th><th>median gold</th><th>median turrets</th>"
                     "<th>median frames/s</th><th>bot skill</th></tr>")
        for row in self.group_rows():
            cells = "".join(f"<td{' class=n' if i >= 2 else ''}>{html.escape(str(cell))}</td>"
                            for i, cell in enumerate(row))
            parts.append(f"<tr>{cells}</tr>")
        parts.append("</table>")
        if any(self.heat_of(r) > 0 for r in self.runs):
            parts.append("<h2>The Heat ladder</h2><table id=\"heat\"><tr><th>character</th><th>Heat</th>"
                         "<th>runs</th><th>win rate</th><th>median survival</th><th>fell from the level below</th></tr>")
            for character, heat, count, rate, survival, falls in self.heat_rows():
                mark = "" if falls is None else (" class=\"ok\"" if falls else " class=\"off\"")
                parts.append(f"<tr data-character=\"{html.escape(character)}\" data-heat=\"{heat}\"{mark}>"
                             f"<td>{html.escape(character)}</td><td class=\"n\">{heat}</td><td class=\"n\">{count}</td>"
                             f"<td class=\"n\">{'–' if rate is None else f'{rate:.0%}'}</td>"
                             f"<td class=\"n\">{clock(survival)}</td>"
                             f"<td>{'–' if falls is None else ('yes' if falls else 'no')}</td></tr>")
            parts.append("</table>")
        for name in plots:
            parts.append(f"<p><img src=\"{name}\" alt=\"{name[:-4]}\"></p>")
        prices = ", ".join(f"{html.escape(n)} {p}" for n, p in self.characters if p is not None)
        parts.append(f"<p>Character prices: {prices or 'none'}.</p>")
        pay, won, rows = self.price_rows()
        parts.append(f"<h2>Prices in runs</h2><p>{html.escape(str(self.default_character))} at an empty Forge, "
                     f"{TUNED_POLICY} policy: median pay {number(pay)}, median pay of a won run {number(won)}.</p>")
        parts.append("<table id=\"prices\"><tr><th>to afford</th><th>price</th><th>median runs</th>"
                     "<th>won runs</th><th>target</th><th>holds</th></tr>")
        for what, price, runs, won_runs, target, holds in rows:
            mark = "" if holds is None else (" class=\"ok\"" if holds else " class=\"off\"")
            parts.append(f"<tr{mark}><td>{html.escape(what)}</td><td class=\"n\">{price}</td>"
                         f"<td class=\"n\">{number(runs, 1)}</td><td class=\"n\">{number(won_runs, 1)}</td>"
                         f"<td>{html.escape(target)}</td><td>{'' if holds is None else ('yes' if holds else 'no')}</td></tr>")
        parts.append("</table>")
        parts.append("<h2>Cards</h2><table id=\"cards\"><tr><th>card</th><th>offered</th><th>picked</th>"
                     "<th>picked when offered</th><th>mean survival of runs that picked it</th></tr>")
        for card, offered, picked, rate, survival in self.card_rows():
            parts.append(f"<tr data-card=\"{html.escape(card)}\"><td>{html.escape(card)}</td>"
                         f"<td class=\"n\">{offered}</td><td class=\"n\">{picked}</td>"
                         f"<td class=\"n\">{'–' if rate is None else f'{rate:.0%}'}</td>"
                         f"<td class=\"n\">{clock(survival)}</td></tr>")
        parts.append("</table>")
        parts.append("<h2>Elites, chests and events</h2><table id=\"field\"><tr><th>what</th>"
                     "<th>in all runs</th><th>per run</th></tr>")
        for name, total, per_run in self.field_rows():
            parts.append(f"<tr><td>{html.escape(name)}</td><td class=\"n\">{total}</td>"
                         f"<td class=\"n\">{per_run:.2f}</td></tr>")
        parts.append("</table>")
        parts.append("<h2>Evolutions</h2><table id=\"recipes\"><tr><th>recipe</th><th>runs that completed it</th>"
                     "<th>share of the runs</th><th>median survival of those runs</th></tr>")
        for name, done, share, survival in self.recipe_rows():
            parts.append(f"<tr><td>{html.escape(name)}</td><td class=\"n\">{done}</td>"
                         f"<td class=\"n\">{'–' if share is None else f'{share:.0%}'}</td>"
                         f"<td class=\"n\">{clock(survival)}</td></tr>")
        parts.append("</table><p>The evolved turret's damage per second against its two parts' is measured by "
                     "the benchmark <code>BM_EvolvedTurretAgainstItsParts</code> (bench/evolution_bench.cpp).</p>")
        parts.append("<h2>Steering the draw</h2><table id=\"choices\"><tr><th>choice</th><th>used</th>"
                     "<th>per run</th></tr>")
        for choice, used, per_run in self.choice_rows():
            parts.append(f"<tr><td>{choice}</td><td class=\"n\">{used}</td>"
                         f"<td class=\"n\">{number(per_run, 2)}</td></tr>")
        parts.append("</table>")
        troubled = [r for r in self.runs if r.get("status") != FINISHED]
        if troubled:
            parts.append("<h2>Runs that did not finish</h2><ul>")
            for run in troubled:
                why = run.get("signal") or run.get("error") or run.get("status")
                parts.append(f"<li>{html.escape(str(run.get('character')))}/{html.escape(str(run.get('policy')))} "
                             f"seed {run.get('seed')}: {html.escape(str(run.get('status')))} "
                             f"({html.escape(str(why))})</li>")
            parts.append("</ul>")
        parts.append("</body></html>")
        path = os.path.join(self.out_dir, "report.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(parts) + "\n")
        return path


def main():
    parser = argparse.ArgumentParser(description="Writes report.html from the lines of shardkeep balance.")
    parser.add_argument("runs", help="runs.jsonl")
    parser.add_argument("--data", required=True, help="the game data folder (for the characters and prices)")
    parser.add_argument("--out", help="the folder for report.html and its plots (default: beside the lines)")
    arguments = parser.parse_args()
    out_dir = arguments.out or os.path.dirname(os.path.abspath(arguments.runs))
    os.makedirs(out_dir, exist_ok=True)
    report = Report(read_runs(arguments.runs), read_characters(arguments.data), out_dir, read_recipes(arguments.data))
    print(report.write())


if __name__ == "__main__":
    main()
