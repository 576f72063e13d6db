-- note: A DECIMAL value written into an INT column is cut toward zero, as T-SQL does: 2 of 3 done is 66 percent, 7.75 hours is 7, -2.7 is -2.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS vif_task CASCADE;
-- call: CALL vif_record(1, 2, 3, 7.75); CALL vif_record(2, 1, 3, -2.7);
-- call: SELECT string_agg(id || ':' || progress || ':' || hours, ',' ORDER BY id) FROM vif_task;
-- result: 1:66:7,2:33:-2
CREATE TABLE vif_task (id INT, progress INT, hours INT)
GO
CREATE PROCEDURE vif_record @id INT, @Done INT, @Total INT, @Hours DECIMAL(5, 2) AS
BEGIN
  INSERT INTO vif_task (id, progress, hours) VALUES (@id, 0, @Hours)
  UPDATE vif_task SET progress = @Done * 100.0 / @Total WHERE id = @id
END
GO
