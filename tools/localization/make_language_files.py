#!/usr/bin/env python3
"""Writes the line-indexed language files of the game from the table below.

Each row is one word index (its position in ROWS): the English text as the screens author it,
then the text in each language, in the order of LANGS. Line n of every file is row n, so the
files always have the same number of lines. "en" is the index table the game matches authored
labels against; the others are the languages a player can pick.

Run from the repository root:  python3 tools/localization/make_language_files.py
"""
import os
import sys

LANGS = ["vn", "fr", "es", "ru", "ko", "zh", "de", "in", "pt", "jp"]

# (english, vn, fr, es, ru, ko, zh, de, in, pt, jp)
ROWS = [
    ("Settings", "Cài đặt", "Réglages", "Ajustes", "Настройки", "설정", "设置", "Einstellungen", "Pengaturan", "Ajustes", "設定"),
    ("Sound", "Âm thanh", "Son", "Sonido", "Звук", "효과음", "音效", "Ton", "Suara", "Som", "効果音"),
    ("Music", "Nhạc", "Musique", "Música", "Музыка", "음악", "音乐", "Musik", "Musik", "Música", "音楽"),
    ("Language", "Ngôn ngữ", "Langue", "Idioma", "Язык", "언어", "语言", "Sprache", "Bahasa", "Idioma", "言語"),
    ("Rate us", "Đánh giá", "Nous noter", "Valóranos", "Оценить", "평가하기", "给我们评分", "Bewerten", "Beri nilai", "Avalie", "評価する"),
    ("Restore", "Khôi phục", "Restaurer", "Restaurar", "Вернуть", "복원", "恢复购买", "Wiederherstellen", "Pulihkan", "Restaurar", "復元"),
    ("No ads", "Không quảng cáo", "Sans pub", "Sin anuncios", "Без рекламы", "광고 제거", "去广告", "Keine Werbung", "Tanpa iklan", "Sem anúncios", "広告なし"),
    ("Text size", "Cỡ chữ", "Taille du texte", "Tamaño del texto", "Размер текста", "글자 크기", "文字大小", "Textgröße", "Ukuran teks", "Tamanho do texto", "文字の大きさ"),
    ("Do you love Doll Studio?", "Bạn có thích Doll Studio không?", "Tu aimes Doll Studio ?", "¿Te gusta Doll Studio?", "Тебе нравится Doll Studio?", "Doll Studio가 좋아요?", "你喜欢 Doll Studio 吗？", "Magst du Doll Studio?", "Kamu suka Doll Studio?", "Você ama o Doll Studio?", "Doll Studioは好き？"),
    ("Tap a star to rate the game", "Chạm vào ngôi sao để đánh giá", "Touche une étoile pour noter", "Toca una estrella para votar", "Нажми на звезду, чтобы оценить", "별을 눌러 평가해 주세요", "点星星来评分吧", "Tippe auf einen Stern", "Ketuk bintang untuk menilai", "Toque numa estrela para avaliar", "星をタップして評価してね"),
    ("Submit", "Gửi", "Envoyer", "Enviar", "Отправить", "보내기", "提交", "Senden", "Kirim", "Enviar", "送信"),
    ("Doll Maker", "Tạo búp bê", "Atelier", "Crear muñeca", "Создать куклу", "인형 만들기", "制作娃娃", "Puppen-Atelier", "Buat boneka", "Criar boneca", "ドール作り"),
    ("Battle", "Thi đấu", "Défi", "Duelo", "Битва", "대결", "对战", "Duell", "Tanding", "Duelo", "バトル"),
    ("Create", "Tạo mới", "Créer", "Crear", "Создать", "만들기", "创建", "Neu", "Buat", "Criar", "作る"),
    ("Edit", "Sửa", "Modifier", "Editar", "Изменить", "편집", "编辑", "Ändern", "Ubah", "Editar", "編集"),
    ("Store", "Cửa hàng", "Boutique", "Tienda", "Магазин", "상점", "商店", "Laden", "Toko", "Loja", "ショップ"),
    ("Wardrobe", "Tủ đồ", "Garde-robe", "Armario", "Гардероб", "옷장", "衣橱", "Schrank", "Lemari", "Armário", "クローゼット"),
    ("Home", "Nhà", "Maison", "Casa", "Дом", "홈", "主页", "Zuhause", "Rumah", "Casa", "ホーム"),
    ("Gallery", "Thư viện", "Galerie", "Galería", "Галерея", "갤러리", "相册", "Galerie", "Galeri", "Galeria", "ギャラリー"),
    ("Quests", "Nhiệm vụ", "Quêtes", "Misiones", "Задания", "퀘스트", "任务", "Aufgaben", "Misi", "Missões", "クエスト"),
    ("Free spin", "Quay miễn phí", "Tour gratuit", "Giro gratis", "Бесплатно", "무료 회전", "免费转", "Gratis drehen", "Putar gratis", "Giro grátis", "無料スピン"),
    ("Spin", "Quay", "Tourner", "Girar", "Крутить", "돌리기", "转动", "Drehen", "Putar", "Girar", "回す"),
    ("Refresh in:", "Làm mới sau:", "Nouveau dans :", "Nuevo en:", "Обновится через:", "새로고침:", "刷新倒计时：", "Neu in:", "Baru dalam:", "Renova em:", "更新まで："),
    ("Collect", "Nhận", "Récupérer", "Recoger", "Забрать", "받기", "领取", "Abholen", "Ambil", "Pegar", "受け取る"),
    ("Go", "Đi", "Aller", "Ir", "Вперёд", "가기", "前往", "Los", "Ayo", "Ir", "行く"),
    ("Skip", "Bỏ qua", "Passer", "Saltar", "Пропустить", "건너뛰기", "跳过", "Überspringen", "Lewati", "Pular", "スキップ"),
    ("Daily quests", "Nhiệm vụ hằng ngày", "Quêtes du jour", "Misiones diarias", "Задания дня", "일일 퀘스트", "每日任务", "Tagesaufgaben", "Misi harian", "Missões diárias", "デイリークエスト"),
    ("Daily reward", "Quà hằng ngày", "Cadeau du jour", "Premio diario", "Награда дня", "일일 보상", "每日奖励", "Tagesgeschenk", "Hadiah harian", "Prêmio diário", "デイリーボーナス"),
    ("Lucky spin", "Vòng quay may mắn", "Roue de la chance", "Ruleta de la suerte", "Колесо удачи", "행운의 룰렛", "幸运转盘", "Glücksrad", "Putaran untung", "Roleta da sorte", "ラッキースピン"),
    ("Yes", "Có", "Oui", "Sí", "Да", "네", "是", "Ja", "Ya", "Sim", "はい"),
    ("No", "Không", "Non", "No", "Нет", "아니요", "否", "Nein", "Tidak", "Não", "いいえ"),
    ("OK", "OK", "OK", "OK", "ОК", "확인", "好的", "OK", "OK", "OK", "OK"),
    ("Save", "Lưu", "Garder", "Guardar", "Сохранить", "저장", "保存", "Speichern", "Simpan", "Salvar", "保存"),
    ("Cancel", "Hủy", "Annuler", "Cancelar", "Отмена", "취소", "取消", "Abbrechen", "Batal", "Cancelar", "キャンセル"),
    ("Buy", "Mua", "Acheter", "Comprar", "Купить", "구매", "购买", "Kaufen", "Beli", "Comprar", "買う"),
    ("Free", "Miễn phí", "Gratuit", "Gratis", "Бесплатно", "무료", "免费", "Gratis", "Gratis", "Grátis", "無料"),
    ("Watch", "Xem", "Regarder", "Ver", "Смотреть", "보기", "观看", "Ansehen", "Tonton", "Assistir", "見る"),
    ("Watch videos to unlock", "Xem video để mở khóa", "Regarde des vidéos pour débloquer", "Mira vídeos para desbloquear", "Смотри видео, чтобы открыть", "동영상을 보고 잠금 해제", "看视频解锁", "Videos ansehen zum Freischalten", "Tonton video untuk membuka", "Assista vídeos para desbloquear", "動画を見て解放"),
    ("Try on", "Mặc thử", "Essayer", "Probar", "Примерить", "입어 보기", "试穿", "Anprobieren", "Coba", "Provar", "試着"),
    ("Common", "Thường", "Commun", "Común", "Обычный", "일반", "普通", "Normal", "Biasa", "Comum", "ノーマル"),
    ("Rare", "Hiếm", "Rare", "Raro", "Редкий", "희귀", "稀有", "Selten", "Langka", "Raro", "レア"),
    ("Epic", "Sử thi", "Épique", "Épico", "Эпический", "에픽", "史诗", "Episch", "Epik", "Épico", "エピック"),
    ("Legendary", "Huyền thoại", "Légendaire", "Legendario", "Легендарный", "전설", "传说", "Legendär", "Legendaris", "Lendário", "レジェンド"),
    ("Daily deal", "Ưu đãi hôm nay", "Offre du jour", "Oferta del día", "Скидка дня", "오늘의 특가", "每日特惠", "Tagesangebot", "Promo harian", "Oferta do dia", "本日のセール"),
    ("Day", "Ngày", "Jour", "Día", "День", "Day", "Day", "Tag", "Hari", "Dia", "Day"),
    ("Claim", "Nhận quà", "Réclamer", "Reclamar", "Получить", "받기", "领取", "Holen", "Klaim", "Resgatar", "もらう"),
    ("Claimed", "Đã nhận", "Reçu", "Recibido", "Получено", "받음", "已领取", "Erhalten", "Diklaim", "Resgatado", "受取済み"),
    ("Sold out", "Hết hàng", "Épuisé", "Agotado", "Продано", "품절", "售罄", "Ausverkauft", "Habis", "Esgotado", "売り切れ"),
    ("Wish", "Điều ước", "Vœu", "Deseo", "Желание", "소원", "许愿", "Wunsch", "Harapan", "Desejo", "ウィッシュ"),
    ("This Period", "Đợt này", "Cette saison", "Esta temporada", "Сейчас", "이번 시즌", "本期", "Diese Runde", "Periode ini", "Esta temporada", "今回"),
    ("Next Issue", "Đợt sau", "Prochainement", "Próximamente", "Скоро", "다음 시즌", "下期", "Demnächst", "Berikutnya", "Em breve", "次回"),
    ("Make a wish", "Ước một điều", "Fais un vœu", "Pide un deseo", "Загадай желание", "소원 빌기", "许个愿", "Wünsch dir was", "Buat harapan", "Faça um desejo", "願いごとをする"),
    ("Doll test", "Thử búp bê", "Quiz des poupées", "Test de muñecas", "Тест кукол", "인형 테스트", "娃娃测试", "Puppen-Test", "Tes boneka", "Teste de bonecas", "ドール診断"),
    ("Profile", "Hồ sơ", "Profil", "Perfil", "Профиль", "프로필", "个人资料", "Profil", "Profil", "Perfil", "プロフィール"),
    ("Wins", "Thắng", "Victoires", "Victorias", "Победы", "승리", "胜场", "Siege", "Menang", "Vitórias", "勝利"),
    ("Games", "Trận", "Parties", "Partidas", "Игры", "게임", "场次", "Spiele", "Main", "Partidas", "試合"),
    ("Great!", "Tuyệt!", "Super !", "¡Genial!", "Супер!", "좋아요!", "太棒了！", "Toll!", "Hebat!", "Ótimo!", "やったね！"),
    ("New item!", "Đồ mới!", "Nouvel objet !", "¡Nuevo objeto!", "Новая вещь!", "새 아이템!", "新物品！", "Neues Teil!", "Barang baru!", "Item novo!", "新アイテム！"),
    ("It is yours now!", "Giờ nó là của bạn!", "Il est à toi !", "¡Ya es tuyo!", "Теперь это твоё!", "이제 네 거야!", "现在归你啦！", "Jetzt gehört es dir!", "Sekarang milikmu!", "Agora é seu!", "あなたのものだよ！"),
    ("My dolls", "Búp bê của tôi", "Mes poupées", "Mis muñecas", "Мои куклы", "내 인형", "我的娃娃", "Meine Puppen", "Bonekaku", "Minhas bonecas", "マイドール"),
    ("Name your doll", "Đặt tên búp bê", "Nomme ta poupée", "Ponle nombre", "Назови куклу", "인형 이름 짓기", "给娃娃起名", "Gib ihr einen Namen", "Beri nama boneka", "Dê um nome", "名前をつけよう"),
    ("Give your doll a name", "Hãy đặt tên cho búp bê", "Donne un nom à ta poupée", "Dale un nombre a tu muñeca", "Придумай имя для куклы", "인형에게 이름을 지어 주세요", "给你的娃娃起个名字吧", "Gib deiner Puppe einen Namen", "Beri nama bonekamu", "Dê um nome à sua boneca", "ドールに名前をつけてね"),
    ("Type a name", "Nhập tên", "Écris un nom", "Escribe un nombre", "Введи имя", "이름 입력", "输入名字", "Name eingeben", "Ketik nama", "Digite um nome", "名前を入力"),
    ("Hair color", "Màu tóc", "Couleur des cheveux", "Color de pelo", "Цвет волос", "머리 색", "发色", "Haarfarbe", "Warna rambut", "Cor do cabelo", "髪の色"),
    ("Loading...", "Đang tải...", "Chargement...", "Cargando...", "Загрузка...", "불러오는 중...", "加载中...", "Lädt...", "Memuat...", "Carregando...", "読み込み中..."),
    ("Save photo", "Lưu ảnh", "Garder la photo", "Guardar foto", "Сохранить фото", "사진 저장", "保存照片", "Foto speichern", "Simpan foto", "Salvar foto", "写真を保存"),
    ("Save this picture to your photos?", "Lưu ảnh này vào thư viện?", "Garder cette image dans tes photos ?", "¿Guardar esta imagen en tus fotos?", "Сохранить картинку в фото?", "이 그림을 사진에 저장할까요?", "把这张图保存到相册吗？", "Dieses Bild in deine Fotos speichern?", "Simpan gambar ini ke foto?", "Salvar esta imagem nas suas fotos?", "この絵を写真に保存する？"),
    ("Free reward", "Quà miễn phí", "Cadeau gratuit", "Premio gratis", "Бесплатный подарок", "무료 보상", "免费奖励", "Gratis-Geschenk", "Hadiah gratis", "Prêmio grátis", "無料ごほうび"),
    ("Free video", "Video miễn phí", "Vidéo gratuite", "Vídeo gratis", "Бесплатное видео", "무료 동영상", "免费视频", "Gratis-Video", "Video gratis", "Vídeo grátis", "無料動画"),
    ("Reward", "Phần thưởng", "Récompense", "Premio", "Награда", "보상", "奖励", "Belohnung", "Hadiah", "Prêmio", "ごほうび"),
    ("New", "Mới", "Nouveau", "Nuevo", "Новое", "새로운", "新", "Neu", "Baru", "Novo", "新着"),
    ("Tap Create to make your first doll!", "Chạm Tạo mới để làm búp bê đầu tiên!", "Touche Créer pour ta première poupée !", "¡Toca Crear para tu primera muñeca!", "Нажми «Создать» — сделай первую куклу!", "만들기를 눌러 첫 인형을 만들어요!", "点“创建”做你的第一个娃娃！", "Tippe auf Neu für deine erste Puppe!", "Ketuk Buat untuk boneka pertamamu!", "Toque em Criar para a primeira boneca!", "「作る」で最初のドールを作ろう！"),
    ("Leave without saving?", "Rời đi mà không lưu?", "Partir sans garder ?", "¿Salir sin guardar?", "Выйти без сохранения?", "저장하지 않고 나갈까요?", "不保存就离开吗？", "Ohne Speichern gehen?", "Keluar tanpa menyimpan?", "Sair sem salvar?", "保存せずに戻る？"),
    ("*This name already exists", "*Tên này đã có rồi", "*Ce nom existe déjà", "*Este nombre ya existe", "*Такое имя уже есть", "*이미 있는 이름이에요", "*这个名字已经有了", "*Diesen Namen gibt es schon", "*Nama ini sudah ada", "*Este nome já existe", "*この名前はもう使われています"),
    ("*Maximum 12 characters", "*Tối đa 12 ký tự", "*12 caractères maximum", "*Máximo 12 letras", "*Не больше 12 символов", "*최대 12자", "*最多12个字", "*Höchstens 12 Zeichen", "*Maksimal 12 huruf", "*No máximo 12 letras", "*12文字まで"),
    ("Undo", "Hoàn tác", "Annuler", "Deshacer", "Отменить", "되돌리기", "撤销", "Zurück", "Urungkan", "Desfazer", "元に戻す"),
    ("Random", "Ngẫu nhiên", "Au hasard", "Al azar", "Случайно", "랜덤", "随机", "Zufall", "Acak", "Aleatório", "ランダム"),
    ("Clear", "Xóa hết", "Tout enlever", "Quitar todo", "Очистить", "모두 지우기", "清除", "Leeren", "Hapus", "Limpar", "クリア"),
    ("Share", "Chia sẻ", "Partager", "Compartir", "Поделиться", "공유", "分享", "Teilen", "Bagikan", "Compartilhar", "シェア"),
    ("Download", "Tải về", "Télécharger", "Descargar", "Скачать", "다운로드", "下载", "Herunterladen", "Unduh", "Baixar", "ダウンロード"),
    ("Remove", "Xóa", "Supprimer", "Borrar", "Удалить", "삭제", "删除", "Löschen", "Hapus", "Remover", "削除"),
    ("Photo studio", "Phòng chụp ảnh", "Studio photo", "Estudio de fotos", "Фотостудия", "포토 스튜디오", "摄影棚", "Fotostudio", "Studio foto", "Estúdio de fotos", "フォトスタジオ"),
    ("Backgrounds", "Phông nền", "Fonds", "Fondos", "Фоны", "배경", "背景", "Hintergründe", "Latar", "Fundos", "背景"),
    ("Stickers", "Hình dán", "Autocollants", "Pegatinas", "Наклейки", "스티커", "贴纸", "Sticker", "Stiker", "Adesivos", "ステッカー"),
    ("Bubbles", "Bong bóng chữ", "Bulles", "Bocadillos", "Облачка", "말풍선", "对话框", "Sprechblasen", "Balon kata", "Balões", "ふきだし"),
    ("Dolls", "Búp bê", "Poupées", "Muñecas", "Куклы", "인형", "娃娃", "Puppen", "Boneka", "Bonecas", "ドール"),
    ("Paint", "Tô màu", "Peinture", "Pintar", "Рисовать", "색칠", "涂色", "Malen", "Lukis", "Pintar", "ぬりえ"),
    ("Chest", "Rương", "Coffre", "Cofre", "Сундук", "상자", "宝箱", "Truhe", "Peti", "Baú", "宝箱"),
    ("Open", "Mở", "Ouvrir", "Abrir", "Открыть", "열기", "打开", "Öffnen", "Buka", "Abrir", "開ける"),
    ("Get more coins", "Thêm xu", "Plus de pièces", "Más monedas", "Ещё монет", "코인 더 받기", "获取更多金币", "Mehr Münzen", "Tambah koin", "Mais moedas", "コインをもっと"),
    ("Not enough coins", "Không đủ xu", "Pas assez de pièces", "No tienes monedas suficientes", "Не хватает монет", "코인이 부족해요", "金币不够", "Nicht genug Münzen", "Koin tidak cukup", "Moedas insuficientes", "コインが足りないよ"),
    ("Coins", "Xu", "Pièces", "Monedas", "Монеты", "코인", "金币", "Münzen", "Koin", "Moedas", "コイン"),
    ("Unlock", "Mở khóa", "Débloquer", "Desbloquear", "Открыть", "잠금 해제", "解锁", "Freischalten", "Buka", "Desbloquear", "解放"),
    ("You win!", "Bạn thắng!", "Tu as gagné !", "¡Has ganado!", "Ты победила!", "승리!", "你赢了！", "Gewonnen!", "Kamu menang!", "Você venceu!", "勝ち！"),
    ("You lose", "Bạn thua rồi", "Perdu", "Has perdido", "Поражение", "패배", "你输了", "Verloren", "Kamu kalah", "Você perdeu", "負け"),
    ("Theme", "Chủ đề", "Thème", "Tema", "Тема", "주제", "主题", "Thema", "Tema", "Tema", "テーマ"),
    ("Ready", "Xong", "Prête", "Lista", "Готово", "완성", "完成", "Fertig", "Selesai", "Pronta", "できた"),
    ("Time's up!", "Hết giờ!", "Temps écoulé !", "¡Se acabó el tiempo!", "Время вышло!", "시간 끝!", "时间到！", "Zeit ist um!", "Waktu habis!", "Acabou o tempo!", "時間切れ！"),
    ("Tap here to dress up a doll!", "Chạm vào đây để thay đồ cho búp bê!", "Touche ici pour habiller une poupée !", "¡Toca aquí para vestir una muñeca!", "Нажми здесь, чтобы нарядить куклу!", "여기를 눌러 인형을 꾸며요!", "点这里给娃娃换装！", "Tippe hier, um eine Puppe anzuziehen!", "Ketuk di sini untuk mendandani boneka!", "Toque aqui para vestir uma boneca!", "ここをタップしてドールを着せ替えよう！"),
    ("Tap a tab to look around!", "Chạm vào một thẻ để khám phá!", "Touche un onglet pour explorer !", "¡Toca una pestaña para explorar!", "Нажми на вкладку и посмотри!", "탭을 눌러 둘러봐요!", "点一个标签看看吧！", "Tippe auf einen Reiter und schau dich um!", "Ketuk tab untuk melihat-lihat!", "Toque numa aba para explorar!", "タブをタップして見てみよう！"),
    ("Make your first picture!", "Tạo bức ảnh đầu tiên nhé!", "Crée ta première image !", "¡Haz tu primera foto!", "Создай свою первую картинку!", "첫 그림을 만들어요!", "做你的第一张图片吧！", "Mach dein erstes Bild!", "Buat gambar pertamamu!", "Faça sua primeira imagem!", "最初の写真を作ろう！"),
    ("Make a new doll and save it!", "Tạo búp bê mới và lưu lại!", "Crée une nouvelle poupée et garde-la !", "¡Crea una muñeca nueva y guárdala!", "Создай новую куклу и сохрани её!", "새 인형을 만들고 저장해요!", "做一个新娃娃并保存吧！", "Mach eine neue Puppe und speichere sie!", "Buat boneka baru lalu simpan!", "Crie uma boneca nova e salve!", "新しいドールを作って保存しよう！"),
    ("Spin the lucky wheel!", "Quay vòng quay may mắn!", "Fais tourner la roue !", "¡Gira la ruleta!", "Крути колесо удачи!", "행운의 룰렛을 돌려요!", "转动幸运转盘吧！", "Dreh das Glücksrad!", "Putar roda keberuntungan!", "Gire a roleta da sorte!", "ラッキースピンを回そう！"),
    ("Collect your daily gift!", "Nhận quà hằng ngày nhé!", "Récupère ton cadeau du jour !", "¡Recoge tu regalo diario!", "Забери подарок дня!", "오늘의 선물을 받아요!", "领取每日礼物吧！", "Hol dir dein Tagesgeschenk!", "Ambil hadiah harianmu!", "Pegue seu presente diário!", "今日のプレゼントを受け取ろう！"),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "assets", "LocalizationDatas")
    os.makedirs(out, exist_ok=True)
    bad = [r[0] for r in ROWS if len(r) != len(LANGS) + 1 or any("\n" in c for c in r)]
    if bad:
        sys.exit("rows with the wrong number of texts or a line break: %s" % bad)
    files = {"en": [r[0] for r in ROWS]}
    for i, lang in enumerate(LANGS):
        files[lang] = [r[i + 1] for r in ROWS]
    for lang, lines in files.items():
        # No trailing line feed: the last text is the last line (a feed would add an empty one).
        with open(os.path.join(out, lang), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))
    print("wrote %d lines in %d files to %s" % (len(ROWS), len(files), out))


if __name__ == "__main__":
    main()
