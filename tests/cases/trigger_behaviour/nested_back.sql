-- note: the trigger on tb_nest_b that steps tb_nest_a while it is below 3; loaded before nested_chain
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tb_nest_a, tb_nest_b;
-- fixture: CREATE TABLE tb_nest_a (n INT);
-- fixture: CREATE TABLE tb_nest_b (n INT);
CREATE TRIGGER tb_nest_back ON tb_nest_b AFTER UPDATE AS
  IF (SELECT MAX(n) FROM tb_nest_a) < 3
    UPDATE tb_nest_a SET n = n + 1 WHERE n < (SELECT MAX(n) FROM tb_nest_b) + 5
