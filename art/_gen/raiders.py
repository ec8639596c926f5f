"""The look shared by every level's walkthrough page (data/Raiders/N.html).

A level's generator writes its page with STYLE plus the few rules of its own:
    PAGE_STYLE = raiders.STYLE + "  .traps { ... }"
"""

STYLE = """
  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --sky: #9fdcff; }
  * { box-sizing: border-box; }
  body { margin: 0; background: #ffe58a; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  .page { max-width: 720px; margin: 0 auto; padding: 18px 14px 40px; }
  header { text-align: center; margin-bottom: 14px; }
  .badge { display: inline-block; background: var(--red); color: #fff; border: 3px solid var(--ink); border-radius: 14px;
           padding: 2px 14px; font-weight: bold; letter-spacing: 2px; }
  h1 { margin: 10px 0 2px; font-size: 30px; }
  .task { margin: 0; font-size: 15px; }
  .card { background: var(--cream); border: 4px solid var(--ink); border-radius: 22px; padding: 14px 16px; margin: 16px 0;
          box-shadow: 0 5px 0 rgba(74, 43, 36, .25); }
  h2 { font-size: 20px; margin: 0 0 8px; }
  h2 span { background: var(--sun); border: 3px solid var(--ink); border-radius: 50%; display: inline-block; width: 34px;
            height: 34px; text-align: center; line-height: 28px; margin-right: 8px; }
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--sky); }
  .pair { display: flex; gap: 10px; }
  .pair > div { flex: 1; }
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
"""
