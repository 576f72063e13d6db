-- note: LIKE with a character class, with SIMILAR TO's own operators in the pattern and the rows
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS val_words;
-- fixture: CREATE TABLE val_words (w VARCHAR(20));
-- fixture: INSERT INTO val_words VALUES ('Apple'), ('Cherry'), ('Date'), ('A|B'), ('B(x'), ('(C)'), ('12'), ('1+2');
-- call: CALL val_like_counts(NULL, NULL, NULL);
-- result: 4|1|1
CREATE PROCEDURE val_like_counts @letters INT OUTPUT, @paren INT OUTPUT, @digits INT OUTPUT AS
BEGIN
  SELECT @letters = COUNT(*) FROM val_words WHERE w LIKE '[A-C]%'
  SELECT @paren = COUNT(*) FROM val_words WHERE w LIKE '[A-C](%'
  SELECT @digits = COUNT(*) FROM val_words WHERE w NOT LIKE '%[^0-9]%'
END
