-- note: DROP TRIGGER of an INSTEAD OF trigger drops the row and statement triggers it is made of: an INSERT after the drop writes its row as given, where leftover triggers would keep it from the table.
-- needs: ad_drop_instead_of_target
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ad_io_notes; CREATE TABLE ad_io_notes (id INT, body VARCHAR(20));
-- call: INSERT INTO ad_io_notes (id, body) VALUES (1, 'x');
-- call: CALL ad_drop_instead_of();
-- call: INSERT INTO ad_io_notes (id, body) VALUES (2, 'y'), (3, 'z');
-- call: SELECT string_agg(id || ':' || body, ',' ORDER BY id) FROM ad_io_notes;
-- call: SELECT count(*) FROM pg_trigger WHERE tgrelid = 'ad_io_notes'::regclass;
-- result: 1:[x],2:y,3:z
-- result: 0
CREATE PROCEDURE ad_drop_instead_of AS
BEGIN
  DROP TRIGGER dbo.ad_io_notes_insert
END
GO
