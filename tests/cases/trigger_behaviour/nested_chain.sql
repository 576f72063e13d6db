-- note: A -> B -> A still nests (only a trigger's own firing is skipped, both bodies name their own table): each table steps up to 3
-- needs: nested_back
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tb_nest_a, tb_nest_b;
-- fixture: CREATE TABLE tb_nest_a (n INT);
-- fixture: CREATE TABLE tb_nest_b (n INT);
-- fixture: INSERT INTO tb_nest_a VALUES (0);
-- fixture: INSERT INTO tb_nest_b VALUES (0);
-- call: UPDATE tb_nest_a SET n = 1;
-- call: SELECT a.n, b.n FROM tb_nest_a a, tb_nest_b b;
-- result: 3|3
CREATE TRIGGER tb_nest_forth ON tb_nest_a AFTER UPDATE AS
  IF (SELECT MAX(n) FROM tb_nest_b) < 3
    UPDATE tb_nest_b SET n = n + 1 WHERE n < (SELECT MAX(n) FROM tb_nest_a) + 5
