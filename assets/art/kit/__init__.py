"""The drawing kit every art generator shares: SVG text and paths (`svg`), gradients and filters
(`paint`), flowers and other small ornaments (`ornaments`), and writing pictures and manifest lines
(`files`).

The generators are run as modules from assets/art, so this kit, the bride's geometry (`bride`) and
every scene folder import by their folder names with nothing added to sys.path:

    cd assets/art && python3 -m CarScene.make_car

scripts/art runs them all in the order their outputs need.
"""
