#!/usr/bin/env bash
# Gives the Wine prefix ($WINEPREFIX) the Chinese faces that Windows has, as replacements by
# installed fonts (fonts-wqy-microhei), so text in code page 936 shows as Chinese, not as boxes.
set -euo pipefail
for face in SimSun NSimSun "Microsoft YaHei" "Microsoft YaHei UI" SimHei "宋体" "新宋体" "微软雅黑"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "WenQuanYi Micro Hei" /f \
    >/dev/null 2>&1
done
