-- note: a join in parentheses whose first table is a query, after a comma of the FROM list: the FULL OUTER JOIN keeps the shared and the user's rows, the user's value first.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS qpj_paths; DROP TABLE IF EXISTS qpj_shared; DROP TABLE IF EXISTS qpj_user;
-- fixture: CREATE TABLE qpj_paths (id INT, path VARCHAR(10)); CREATE TABLE qpj_shared (path_id INT, v VARCHAR(10)); CREATE TABLE qpj_user (path_id INT, uid INT, v VARCHAR(10));
-- fixture: INSERT INTO qpj_paths VALUES (1, '/a'), (2, '/b'), (3, '/c'); INSERT INTO qpj_shared VALUES (1, 's1'), (2, 's2'); INSERT INTO qpj_user VALUES (2, 7, 'u2'), (3, 7, 'u3'), (3, 8, 'x');
-- call: CALL qpj_settings(7, NULL);
-- result: /a=s1,/b=u2,/c=u3
CREATE PROCEDURE qpj_settings @uid INT, @list VARCHAR(100) OUTPUT AS
BEGIN
  SELECT @list = STRING_AGG(Paths.path + '=' + COALESCE(UserData.v, SharedData.v), ',') WITHIN GROUP (ORDER BY Paths.path)
  FROM qpj_paths Paths, ((SELECT path_id, v FROM qpj_shared) AS SharedData
       FULL OUTER JOIN (SELECT path_id, v FROM qpj_user WHERE uid = @uid) AS UserData
       ON SharedData.path_id = UserData.path_id)
  WHERE Paths.id = COALESCE(SharedData.path_id, UserData.path_id)
END
GO
