#!/usr/bin/env python3
"""Writes the audience's cheers of the judging show in each language:
assets/data/battle/comments_<id>.txt, the cheers separated by '#', like the English
comments.txt. A language's pool may be shorter than the English one: the feed draws from it at
random. Run from the repository root:  python3 tools/localization/make_comment_files.py
"""
import os

CHEERS = {
    "vn": ["Đẹp quá!", "Mình mê bộ này!", "Dễ thương ghê!", "Váy đẹp nhất!", "Màu sắc tuyệt vời!",
           "Ngôi sao thời trang!", "Xinh xỉu!", "Phong cách quá!", "Đôi giày xinh ghê!",
           "Tóc đẹp hoàn hảo!", "Nữ hoàng phong cách!", "Mười điểm!", "Lấp lánh quá!",
           "Cố lên, cố lên!", "Như công chúa vậy!", "Hai bạn đều xinh!"],
    "fr": ["Trop jolie !", "J'adore ce look !", "Trop mignonne !", "La plus belle robe !",
           "Super couleurs !", "Star de la mode !", "Trop stylée !", "J'adore les chaussures !",
           "Les cheveux sont parfaits !", "Reine du style !", "Dix sur dix !", "Ça brille !",
           "Allez, allez !", "Comme une princesse !", "Elles sont toutes les deux belles !",
           "Prête pour le défilé !"],
    "es": ["¡Qué bonita!", "¡Me encanta este look!", "¡Súper mona!", "¡El mejor vestido!",
           "¡Colores geniales!", "¡Estrella de la moda!", "¡Qué estilo!", "¡Qué zapatos tan lindos!",
           "¡El pelo es perfecto!", "¡Reina del estilo!", "¡Un diez!", "¡Cuánto brillo!",
           "¡Vamos, vamos!", "¡Como una princesa!", "¡Las dos están preciosas!",
           "¡Lista para la pasarela!"],
    "ru": ["Как красиво!", "Обожаю этот образ!", "Очень мило!", "Лучшее платье!",
           "Классные цвета!", "Звезда моды!", "Стильно!", "Милые туфельки!", "Идеальная причёска!",
           "Королева стиля!", "Десять из десяти!", "Сколько блеска!", "Давай, давай!",
           "Как принцесса!", "Обе такие красивые!", "Прямо на подиум!"],
    "ko": ["너무 예뻐!", "이 스타일 최고!", "완전 귀여워!", "최고의 드레스!", "색깔이 멋져!",
           "패션 스타!", "스타일 좋다!", "신발 너무 귀여워!", "머리가 완벽해!", "스타일 여왕!",
           "10점 만점!", "반짝반짝!", "힘내, 힘내!", "공주님 같아!", "둘 다 예뻐!", "런웨이 준비 완료!"],
    "zh": ["好漂亮！", "我爱这身搭配！", "超可爱！", "最美的裙子！", "颜色真棒！", "时尚明星！",
           "好有型！", "鞋子好可爱！", "发型太完美了！", "时尚女王！", "满分十分！", "闪闪发光！",
           "加油加油！", "像公主一样！", "两个都好美！", "可以走秀啦！"],
    "de": ["So hübsch!", "Ich liebe den Look!", "Super süß!", "Das schönste Kleid!",
           "Tolle Farben!", "Ein Modestar!", "So stylisch!", "Süße Schuhe!", "Die Haare sind perfekt!",
           "Königin des Stils!", "Zehn von zehn!", "So viel Glitzer!", "Los, los, los!",
           "Wie eine Prinzessin!", "Beide sind so hübsch!", "Bereit für den Laufsteg!"],
    "in": ["Cantik sekali!", "Suka gaya ini!", "Imut banget!", "Gaun terbaik!", "Warnanya keren!",
           "Bintang mode!", "Keren sekali!", "Sepatunya lucu!", "Rambutnya sempurna!", "Ratu gaya!",
           "Nilai sepuluh!", "Berkilau sekali!", "Ayo, ayo!", "Seperti putri!", "Dua-duanya cantik!",
           "Siap tampil di panggung!"],
    "pt": ["Que linda!", "Amei esse visual!", "Muito fofa!", "O melhor vestido!", "Cores lindas!",
           "Estrela da moda!", "Que estilo!", "Sapatos fofos!", "O cabelo está perfeito!",
           "Rainha do estilo!", "Nota dez!", "Quanto brilho!", "Vai, vai, vai!",
           "Parece uma princesa!", "As duas estão lindas!", "Pronta para a passarela!"],
    "jp": ["かわいい！", "このコーデ大好き！", "すっごくかわいい！", "最高のドレス！", "色がステキ！",
           "ファッションスター！", "おしゃれ！", "くつがかわいい！", "髪型がパーフェクト！",
           "おしゃれの女王！", "10点満点！", "キラキラ！", "がんばれー！", "お姫さまみたい！",
           "どっちもかわいい！", "ランウェイにぴったり！"],
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "assets", "data", "battle")
    for lang, cheers in CHEERS.items():
        bad = [c for c in cheers if "#" in c or "\n" in c]
        if bad:
            raise SystemExit("%s: a cheer holds '#' or a line break: %s" % (lang, bad))
        with open(os.path.join(out, "comments_%s.txt" % lang), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write("#".join(cheers))
    print("wrote %d comment pools to %s" % (len(CHEERS), out))


if __name__ == "__main__":
    main()
