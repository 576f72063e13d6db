-- note: END; before ELSE and THEN + 'x' end neither the IF nor the body
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ls_else_rows;
-- fixture: CREATE TABLE ls_else_rows (id INT, tag VARCHAR(10)); INSERT INTO ls_else_rows VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SELECT count(*) FROM ls_else_rows;
-- call: CALL ls_else_pick(1);
-- call: CALL ls_else_pick(3);
-- call: SELECT string_agg(id || tag, ',' ORDER BY id) FROM ls_else_rows;
-- result: 3
-- result: 1x,2b
CREATE PROCEDURE dbo.ls_else_pick @mode INT
AS
BEGIN
  IF @mode = 1
  BEGIN
    UPDATE ls_else_rows SET tag = CASE WHEN id = 1 THEN + 'x' ELSE tag END;
  END;
  ELSE
  BEGIN
    DELETE FROM ls_else_rows WHERE id = @mode;
  END;
END
GO
