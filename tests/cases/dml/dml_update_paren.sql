-- note: UPDATE whose first SET value is in parentheses and followed by more items, under an IF without BEGIN: the statement keeps its items and its end.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS dup_users; CREATE TABLE dup_users (id INT, flags INT, signature VARCHAR(50));
-- call: DELETE FROM dup_users; INSERT INTO dup_users VALUES (1, 1, 'a'), (2, 4, 'b');
-- call: CALL dup_flag(1, 'x'); SELECT string_agg(id || ':' || flags || ':' || COALESCE(signature, '-'), ',' ORDER BY id) FROM dup_users;
-- call: CALL dup_flag(0, 'y'); SELECT string_agg(id || ':' || flags || ':' || COALESCE(signature, '-'), ',' ORDER BY id) FROM dup_users;
-- result: 1:3:x,2:4:b
-- result: 1:1:-,2:0:-
CREATE PROCEDURE dup_flag @id INT, @sig NVARCHAR(50) AS
BEGIN
  IF @id > 0
    UPDATE dup_users SET flags = (flags | 2), signature = @sig WHERE id = @id
  ELSE
    UPDATE dup_users SET flags = (flags & 1), signature = NULL
END
